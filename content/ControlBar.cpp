/*
 * Builds the player's on-screen controls and ties each press to a cameraButton method, or for item
 * cards to createInstance. The top-right row and the inventory panel go on one canvas, the full
 * item list on the overlay canvas. catalog() is laid out twice, split over three page panels and
 * whole in the overlay, through the same addCard. Move, rope, delete-all, the page buttons and the
 * things button work through one shared cameraButton, while the other buttons have a component of
 * their own. The panel's objects must exist before fillInventoryFields hands them to both
 * components that work on them.
 */
#include "content/ControlBar.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Catalog.h"
#include "content/InterfaceBuilder.h"
#include "engine/Scene.h"
#include "engine/SoundLibrary.h"
#include "game/core/display.h"
#include "game/ui/cameraButton.h"
#include "game/ui/createInstance.h"

namespace game {
namespace {

using engine::Vec2;
using Handler = void (cameraButton::*)();

constexpr float kControl = 112, kControlGap = 14;
constexpr float kPanelX = 560, kPanelWidth = 1000, kStripHeight = 160;
// Cards repeat every 96 + 24 = 120 units, so a row of eight with its outer gap takes 8 * 120 + 24
// = 984 of the panel's 1000. A ninth column or a wider card would run past the edge.
constexpr float kCard = 96, kCardGap = 24, kIcon = 72;
constexpr int kCardsPerRow = 8;
// The strip's top sits at 27 and it is 160 high, so it ends at -133 and the rows start 7 below it.
constexpr float kRowsTop = -140;
constexpr engine::Color kIce{0.663f, 0.839f, 0.961f, 1};

// The button must already carry a UiButton, as makeButton's do, because the lookup isn't checked.
// The name is passed as text since a member pointer can't supply it, so keep the two in step.
void bind(engine::SceneObject& button, cameraButton& target, Handler handler, const char* name) {
    auto* b = button.getComponent<engine::UiButton>();
    b->bind(target, handler);
    b->setHandlerName(name);
}

// A control of the top-right row, k places from the corner.
engine::SceneObject& barControl(engine::SceneObject& canvas, const char* name, int k,
                                const char* icon) {
    // Places count leftwards from the top-right corner in steps of 126: k = 0 is centred at x =
    // -76, k = 1 at -202, k = 5 at -706.
    Placement at{{1, 1},
                 {-76 - static_cast<float>(k) * (kControl + kControlGap), -76},
                 {kControl, kControl}};
    return makeButton(canvas, name, at, icon);
}

// The card picture keeps its proportions inside the icon square.
Vec2 iconSize(const std::string& sprite) {
    // The longer side becomes 72 and the other follows: a 200 x 100 picture is scaled by 0.36 to
    // 72 x 36. A picture without a size would divide by zero, so it gets the full square.
    Vec2 native = engine::loadSprite(sprite)->nativePixels;
    float longest = std::max(native.x, native.y);
    return longest > 0 ? native * (kIcon / longest) : Vec2{kIcon, kIcon};
}

// A card that makes the entry's item, named "card:" and the template's name.
void addCard(engine::SceneObject& parent, const CatalogEntry& entry, int slot, Vec2 origin) {
    // The slot fills rows from the left, and the integer division picks the row before the cast.
    // Slot 9 is column 1 of row 1, thus 120 right of the origin and 120 below it.
    float x = origin.x + static_cast<float>(slot % kCardsPerRow) * (kCard + kCardGap);
    float y = origin.y - static_cast<float>(slot / kCardsPerRow) * (kCard + kCardGap);
    engine::SceneObject& card =
        makeButton(parent, cardName(*entry.item), {{0, 1}, {x, y}, {kCard, kCard}}, "ui/card_bg");
    // The picture lies over the card, so it is taken out of hit testing and the press goes to the
    // card's button.
    makeImage(card, "icon", {{0.5f, 0.5f}, {}, iconSize(entry.card)}, entry.card)
        .getComponent<engine::UiImage>()
        ->raycastTarget = false;
    auto& maker = card.addComponent<createInstance>();
    maker.realItem = entry.item;
    maker.swish = engine::sound("spawn");
    // The same split of the slot as for the position, so createInstance knows the card's place in
    // the grid it stands in.
    maker.row = slot / kCardsPerRow;
    maker.column = slot % kCardsPerRow;
    maker.category = entry.page;
    card.getComponent<engine::UiButton>()->bind(maker, &createInstance::OnClickCreate);
    card.getComponent<engine::UiButton>()->setHandlerName("OnClickCreate");
}

// Rounds up, so 8 cards need one row and 9 need two. An empty page still gets one row, which keeps
// its panel from shrinking to a bare gap.
int rowsFor(int cards) {
    return std::max(1, (cards + kCardsPerRow - 1) / kCardsPerRow);
}

// The card rows of one page: a translucent panel with the page's cards.
engine::SceneObject& buildPage(engine::SceneObject& canvas, int page) {
    int count = 0;
    // Counted ahead of the cards because the panel's height depends on it: one row is 144 high,
    // two are 264.
    for (const CatalogEntry& e : catalog()) count += e.page == page;
    float height = static_cast<float>(rowsFor(count)) * (kCard + kCardGap) + kCardGap;
    float y = page == 1 ? kRowsTop : kRowsTop - 81.5f;
    engine::SceneObject& row = makeImage(canvas, "invL" + std::to_string(page),
                                         {{0, 1}, {kPanelX, y}, {kPanelWidth, height}, {0.5f, 1}},
                                         "ui/panel_bg", {1, 1, 1, 0.6f});
    // The slot advances only for this page's entries, so they close up in catalog order whatever
    // stands between them.
    int slot = 0;
    Vec2 origin{kCardGap + kCard / 2, -kCardGap - kCard / 2};
    for (const CatalogEntry& e : catalog()) {
        if (e.page == page) addCard(row, e, slot++, origin);
    }
    row.setActive(page == 1);
    return row;
}

// Both the shared component and the toggle's own one are filled from here, so that they act on the
// same objects. rows must hold pages 1 to 3 in that order.
void fillInventoryFields(cameraButton& c, engine::SceneObject& background, engine::SceneObject& bin,
                         engine::SceneObject& line, engine::SceneObject* rows[3]) {
    c.inventoryBG = background;
    c.bin = bin;
    c.lineInventory = line;
    c.invL1 = rows[0];
    c.invL2 = rows[1];
    c.invL3 = rows[2];
}

void buildOverlay(engine::SceneObject& overlay, display& hub) {
    engine::SceneObject& backdrop = makeImage(overlay, "invBG", {{0.5f, 0.5f}, {}, {1920, 1080}},
                                              "ui/panel_bg", {1, 1, 1, 0.95f});
    int count = static_cast<int>(catalog().size());
    float width = static_cast<float>(kCardsPerRow) * (kCard + kCardGap) + kCardGap;
    float height = static_cast<float>(rowsFor(count)) * (kCard + kCardGap) + kCardGap;
    // The list is fully transparent and takes no presses itself; it only gives the cards a common
    // parent, so hiding it hides them all.
    engine::SceneObject& list =
        makeImage(overlay, "invList", {{0.5f, 0.5f}, {}, {width, height}}, "", {1, 1, 1, 0});
    list.getComponent<engine::UiImage>()->raycastTarget = false;
    int slot = 0;
    // Slots run over all pages here, so a card's row and column differ from those on its page
    // panel, while its category is still its page. Its name is the same in both places, so a
    // search by name can meet either card.
    for (const CatalogEntry& e : catalog()) {
        addCard(list, e, slot++, {kCardGap + kCard / 2, -kCardGap - kCard / 2});
    }
    hub.invBG = backdrop;
    hub.invList = list;
    for (float side : {1.0f, -1.0f}) {
        engine::SceneObject& line =
            makeImage(overlay, "invLine", {{0.5f, 0.5f}, {0, side * (height / 2 + 20)}, {width, 6}},
                      "", kIce);
        line.getComponent<engine::UiImage>()->raycastTarget = false;
        hub.invLines.emplace_back(line);
    }
    engine::SceneObject& close =
        makeButton(overlay, "xButton", {{1, 1}, {-90, -90}, {kControl, kControl}}, "ui/close_x");
    bind(close, close.addComponent<cameraButton>(), &cameraButton::OnClickXButton,
         "OnClickXButton");
    hub.xButton = close;
    // The overlay starts closed. These objects are reached again through the hub's fields, so
    // anything added to the overlay needs a field there and a place in this step.
    for (engine::SceneObject* o : {&backdrop, &list, &close}) o->setActive(false);
    for (auto& line : hub.invLines) line->setActive(false);
}

}  // namespace

void buildControlBar(engine::SceneObject& canvas, engine::SceneObject& overlayCanvas, display& hub,
                     engine::SceneObject& bin) {
    engine::SceneObject& zoomIn = barControl(canvas, "zoomIn", 0, "ui/zoom_in");
    bind(zoomIn, zoomIn.addComponent<cameraButton>(), &cameraButton::onZoomInClick,
         "onZoomInClick");
    engine::SceneObject& zoomOut = barControl(canvas, "zoomOut", 1, "ui/zoom_out");
    bind(zoomOut, zoomOut.addComponent<cameraButton>(), &cameraButton::onZoomOutClick,
         "onZoomOutClick");
    hub.zoomI = zoomIn;
    hub.zoomO = zoomOut;

    engine::SceneObject& bar = canvas.scene().createObject("ControlBar", &canvas);
    // Sits on an object of its own rather than on a button, since several buttons call it and it
    // holds the pictures and panel objects they work on.
    auto& shared = bar.addComponent<cameraButton>();
    engine::SceneObject& moveControl = barControl(canvas, "moveButton", 2, "ui/move_off");
    shared.imageMove = moveControl.getComponent<engine::UiImage>();
    shared.moveSprites = {engine::loadSprite("ui/move_off"), engine::loadSprite("ui/move")};
    bind(moveControl, shared, &cameraButton::onMoveClick, "onMoveClick");
    engine::SceneObject& rope = barControl(canvas, "ropeButton", 3, "ui/rope");
    shared.img = rope.getComponent<engine::UiImage>();
    shared.ropeSprites = {engine::loadSprite("ui/rope"), engine::loadSprite("ui/rope_cut")};
    bind(rope, shared, &cameraButton::onRopeClick, "onRopeClick");
    bind(barControl(canvas, "deleteAllButton", 4, "ui/delete_all"), shared,
         &cameraButton::onDeleteAllClick, "onDeleteAllClick");
    engine::SceneObject& background = barControl(canvas, "bgButton", 5, "ui/background");
    bind(background, background.addComponent<cameraButton>(), &cameraButton::OnClickBg,
         "OnClickBg");
    hub.bgButton = background;

    // The inventory panel starts open on page 1.
    engine::SceneObject& strip =
        makeImage(canvas, "inventoryBG",
                  {{0, 1}, {kPanelX, 27}, {kPanelWidth, kStripHeight}, {0.5f, 1}}, "ui/panel_bg");
    engine::SceneObject& line = makeImage(
        canvas, "lineInventory", {{0, 1}, {kPanelX, kRowsTop + 8}, {kPanelWidth, 6}}, "", kIce);
    line.getComponent<engine::UiImage>()->raycastTarget = false;
    // Braces evaluate left to right, so the pages are built in order and rows[0] is page 1, the
    // only one left active.
    engine::SceneObject* rows[3] = {&buildPage(canvas, 1), &buildPage(canvas, 2),
                                    &buildPage(canvas, 3)};
    fillInventoryFields(shared, strip, bin, line, rows);

    // Positions count from the strip's lower left corner, 120 apart: k = 0 at x = 80, the pages at
    // 200, 320 and 440. Place 4 stays empty before the things button at 680.
    auto stripControl = [&](const char* name, int k, const char* icon) -> engine::SceneObject& {
        Placement at{{0, 0}, {80 + static_cast<float>(k) * 120, 52}, {96, 96}};
        return makeButton(strip, name, at, icon);
    };
    engine::SceneObject& toggle = stripControl("inventoryButton", 0, "ui/inventory_close");
    auto& own = toggle.addComponent<cameraButton>();
    fillInventoryFields(own, strip, bin, line, rows);
    bind(toggle, own, &cameraButton::onEnableInventoryClick, "onEnableInventoryClick");
    const std::pair<Handler, const char*> pages[3] = {
        {&cameraButton::onInventory1Click, "onInventory1Click"},
        {&cameraButton::onInventory2Click, "onInventory2Click"},
        {&cameraButton::onInventory3Click, "onInventory3Click"}};
    for (int p = 0; p < 3; ++p) {
        std::string icon = "ui/page" + std::to_string(p + 1);
        bind(stripControl(("page" + std::to_string(p + 1) + "Button").c_str(), p + 1, icon.c_str()),
             shared, pages[p].first, pages[p].second);
    }
    bind(stripControl("thingsButton", 5, "ui/things"), shared, &cameraButton::OnClickThingsButton,
         "OnClickThingsButton");

    buildOverlay(overlayCanvas, hub);
}

}  // namespace game
