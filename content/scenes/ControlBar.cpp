#include "content/scenes/ControlBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/kit/InterfaceBuilder.h"
#include "content/scenes/Room.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/WorldFollower.h"
#include "game/core/bin.h"
#include "game/core/display.h"
#include "game/ui/backToMenu.h"
#include "game/ui/cameraButton.h"
#include "game/ui/createInstance.h"

namespace game {
namespace {

using engine::Vec2;
using Handler = void (cameraButton::*)();

// Interface units inside the safe area. The panel hangs from the top left: its strip of page
// controls, below it the page's cards, and the bin in a column of its own at the panel's left
// edge, so that it covers no card however the panel moves.
constexpr float kControl = 112, kControlGap = 14;
constexpr float kCard = 96, kCardGap = 20, kCardPitch = kCard + kCardGap, kIcon = 72;
// Each card's name sits under it, in a band of its own between the rows.
constexpr float kLabel = 26, kLabelFont = 19, kRowPitch = kCard + kLabel + kCardGap;
constexpr float kPanelLeft = 16;
constexpr float kBin = 150;
constexpr float kBinColumn = kBin * 1.15f + 20;  // room for the bin while it swells under a finger
// Five columns of cards show at a time, so that the panel stays left of the room's middle.
constexpr int kVisibleColumns = 5;
constexpr float kPanelWidth = kBinColumn + kVisibleColumns * kCardPitch + kCardGap + 8;
// The strip shows 97 units when closed: its controls just fit there.
constexpr float kStripControl = 96, kStripPitch = 120, kStripHeight = 160;
// Every page hangs from the same place and has two rows: a page of more items scrolls sideways
// rather than reaching down to the figure.
constexpr float kPageTop = -140;
constexpr int kPageRows = 2;
// The overlay: a column of cards between two lines, under the close control.
constexpr int kOverlayColumns = 12;
constexpr float kOverlayTop = 170, kOverlayBottom = 60;
// A picture this much longer than wide lies along the card's diagonal.
constexpr float kLongThin = 3.5f;
constexpr engine::Color kIce{0.663f, 0.839f, 0.961f, 1};
constexpr engine::Color kOverlayShade{0.106f, 0.165f, 0.255f, 0.96f};

void bind(engine::SceneObject& button, cameraButton& target, Handler handler, const char* name) {
    auto* b = button.getComponent<engine::UiButton>();
    b->bind(target, handler);
    b->setHandlerName(name);
}

void decorative(engine::SceneObject& image) {
    image.getComponent<engine::UiImage>()->raycastTarget = false;
}

// The card's picture keeps its proportions: inside the icon square, or, when long and thin,
// turned along the card's diagonal, where it has the most room.
void addCardPicture(engine::SceneObject& card, const std::string& sprite) {
    Vec2 native = engine::loadSprite(sprite)->nativePixels;
    float longest = std::max(native.x, native.y), shortest = std::min(native.x, native.y);
    bool diagonal = shortest > 0 && longest / shortest >= kLongThin;
    Vec2 size{kIcon, kIcon};
    if (diagonal) {
        // A w x h box turned 45 degrees spans (w + h) / sqrt 2 each way.
        size = native * (std::sqrt(2.0f) * (kCard - 8) / (native.x + native.y));
    } else if (longest > 0) {
        size = native * (kIcon / longest);
    }
    engine::SceneObject& icon = makeImage(card, "icon", {{0.5f, 0.5f}, {}, size}, sprite);
    decorative(icon);
    // The long side runs from the lower left to the upper right, whichever way it was drawn.
    if (diagonal) icon.setLocalRotation(native.x >= native.y ? 45.0f : -45.0f);
}

// A card that makes the entry's item, named "card:" and the template's name, at a cell of a
// grid of cards, with the item's name under it. The overlay's cards close the overlay.
void addCard(engine::SceneObject& parent, const CatalogEntry& entry, int row, int column,
             bool inOverlay) {
    Vec2 at{kCardGap + kCard / 2 + static_cast<float>(column) * kCardPitch,
            -kCardGap - kCard / 2 - static_cast<float>(row) * kRowPitch};
    engine::SceneObject& card =
        makeButton(parent, cardName(*entry.item), {{0, 1}, at, {kCard, kCard}}, "ui/card_bg");
    addCardPicture(card, entry.card);
    makeText(card, "label", {{0.5f, 0}, {0, -kLabel / 2}, {kCardPitch, kLabel}},
             std::string(cardLabel(*entry.item)), kLabelFont);
    auto& maker = card.addComponent<createInstance>();
    maker.realItem = entry.item;
    maker.swish = engine::sound("spawn");
    maker.closesOverlay = inOverlay;
    maker.room = {{-kWallInnerX, kFloorTop}, {kWallInnerX, kCeilingHeight}};
    maker.row = row;
    maker.column = column;
    maker.category = entry.page;
    auto* press = card.getComponent<engine::UiButton>();
    press->bind(maker, &createInstance::OnClickCreate);
    press->setHandlerName("OnClickCreate");
    press->setFeedback(nullptr);  // the card's own sound answers it
}

// A grid of cards: its width for so many columns, its height for so many rows.
Vec2 gridSize(int columns, int rows) {
    return {static_cast<float>(columns) * kCardPitch + kCardGap,
            static_cast<float>(rows) * kRowPitch + kCardGap};
}

// A window that shows part of a grid of cards and scrolls it along one axis by dragging;
// stretched over its parent, less `inset` on the left. Its clear picture catches the drags that
// begin between the cards.
engine::SceneObject& addScrollWindow(engine::SceneObject& parent, const std::string& name,
                                     engine::UiScroll::Axis axis, Vec2 gridSize, float inset) {
    engine::SceneObject& window =
        makeImage(parent, name, {{0, 0}, {inset, 0}, {-inset, 0}, {0, 1}}, "", {1, 1, 1, 0});
    stretchTo(window, {1, 1});
    window.addComponent<engine::UiMask>();
    engine::SceneObject& grid = makeRect(window, "cards", {{0, 1}, {}, gridSize, {0, 1}});
    auto& scroll = window.addComponent<engine::UiScroll>();
    scroll.axis = axis;
    scroll.content = *grid.getComponent<engine::UiRect>();
    return grid;
}

// A page of the panel: its cards fill the rows column by column, and the row of cards scrolls
// sideways when it is longer than the panel.
engine::SceneObject& buildPage(engine::SceneObject& area, int page,
                               std::span<const CatalogEntry> items) {
    int count = static_cast<int>(
        std::count_if(items.begin(), items.end(), [&](const auto& e) { return e.page == page; }));
    int columns = std::max(1, (count + kPageRows - 1) / kPageRows);
    Placement at{
        {0, 1}, {kPanelLeft, kPageTop}, {kPanelWidth, gridSize(columns, kPageRows).y}, {0, 1}};
    engine::SceneObject& panel =
        makeImage(area, "invL" + std::to_string(page), at, "ui/panel_bg", {1, 1, 1, 0.6f});
    engine::SceneObject& grid = addScrollWindow(panel, "window", engine::UiScroll::Axis::Horizontal,
                                                gridSize(columns, kPageRows), kBinColumn);
    int slot = 0;
    for (const CatalogEntry& e : items) {
        if (e.page != page) continue;
        addCard(grid, e, slot % kPageRows, slot / kPageRows, false);
        ++slot;
    }
    panel.setActive(page == 1);
    return panel;
}

// The bin sits in the panel's left column; its left edge is the panel's, so opening and closing,
// which give it the panel's horizontal position, keep it there. Drawn after the panel, on top.
engine::SceneObject& buildBin(engine::SceneObject& area) {
    engine::SceneObject& trash =
        makeImage(area, "bin", {{0, 1}, {kPanelLeft, -313}, {kBin, kBin}, {0, 0.5f}}, "ui/bin");
    trash.addComponent<engine::BoxCollider>(Vec2{1, 1}).setTrigger(true);
    trash.addComponent<engine::WorldFollower>();
    trash.addComponent<bin>().clip = engine::sound("delete");
    return trash;
}

void fillInventoryFields(cameraButton& c, engine::SceneObject& background, engine::SceneObject& bin,
                         engine::SceneObject& line, engine::SceneObject* rows[3]) {
    c.inventoryBG = background;
    c.bin = bin;
    c.lineInventory = line;
    c.invL1 = rows[0];
    c.invL2 = rows[1];
    c.invL3 = rows[2];
}

// The overlay covers the whole window, so that no touch reaches what lies behind it, and shows
// every item in a column of cards that scrolls up and down.
void buildOverlay(engine::SceneObject& overlay, display& hub, std::span<const CatalogEntry> items) {
    engine::SceneObject& backdrop =
        makeImage(overlay, "invBG", {{0, 0}, {}, {0, 0}}, "", kOverlayShade);
    stretchTo(backdrop, {1, 1});
    engine::SceneObject& area = makeSafeArea(overlay);

    int rows =
        std::max(1, (static_cast<int>(items.size()) + kOverlayColumns - 1) / kOverlayColumns);
    float width = gridSize(kOverlayColumns, rows).x;
    engine::SceneObject& list = makeRect(
        area, "invList",
        {{0.5f, 0}, {-width / 2, kOverlayBottom}, {width, -kOverlayTop - kOverlayBottom}, {0, 0}});
    stretchTo(list, {0.5f, 1});
    engine::SceneObject& grid = addScrollWindow(list, "window", engine::UiScroll::Axis::Vertical,
                                                gridSize(kOverlayColumns, rows), 0);
    int slot = 0;
    for (const CatalogEntry& e : items) {
        addCard(grid, e, slot / kOverlayColumns, slot % kOverlayColumns, true);
        ++slot;
    }
    hub.invBG = backdrop;
    hub.invList = list;
    for (float edge : {1.0f, 0.0f}) {
        float y = edge > 0 ? -kOverlayTop + 10 : kOverlayBottom - 10;
        engine::SceneObject& line =
            makeImage(area, "invLine", {{0.5f, edge}, {0, y}, {width, 6}}, "", kIce);
        decorative(line);
        hub.invLines.emplace_back(line);
    }
    engine::SceneObject& close =
        makeButton(area, "xButton", {{1, 1}, {-76, -76}, {kControl, kControl}}, "ui/close_x");
    bind(close, close.addComponent<cameraButton>(), &cameraButton::OnClickXButton,
         "OnClickXButton");
    hub.xButton = close;
    for (engine::SceneObject* o : {&backdrop, &list, &close}) o->setActive(false);
    for (auto& line : hub.invLines) line->setActive(false);
}

// The background control shows the chosen background's colour as a swatch under a white picture
// with a dark rim, which reads on the dark and the light colours alike.
engine::SceneObject& buildBackgroundControl(engine::SceneObject& area, display& hub) {
    engine::SceneObject& control = barControl(area, "bgButton", 5, "ui/swatch");
    engine::SceneObject& icon =
        makeImage(control, "icon", {{0.5f, 0.5f}, {}, {kControl, kControl}}, "ui/background");
    decorative(icon);
    bind(control, control.addComponent<cameraButton>(), &cameraButton::OnClickBg, "OnClickBg");
    hub.bgButton = control;
    return control;
}

}  // namespace

engine::SceneObject& barControl(engine::SceneObject& area, const char* name, int k,
                                const char* icon, int row) {
    constexpr float kPitch = kControl + kControlGap;
    Placement at{{1, 1},
                 {-76 - static_cast<float>(k) * kPitch, -76 - static_cast<float>(row) * kPitch},
                 {kControl, kControl}};
    return makeButton(area, name, at, icon);
}

void buildControlBar(engine::SceneObject& area, engine::SceneObject& overlayCanvas, display& hub,
                     std::span<const CatalogEntry> items) {
    engine::SceneObject& zoomIn = barControl(area, "zoomIn", 0, "ui/zoom_in");
    bind(zoomIn, zoomIn.addComponent<cameraButton>(), &cameraButton::onZoomInClick,
         "onZoomInClick");
    engine::SceneObject& zoomOut = barControl(area, "zoomOut", 1, "ui/zoom_out");
    bind(zoomOut, zoomOut.addComponent<cameraButton>(), &cameraButton::onZoomOutClick,
         "onZoomOutClick");
    hub.zoomI = zoomIn;
    hub.zoomO = zoomOut;

    engine::SceneObject& bar = area.scene().createObject("ControlBar", &area);
    bar.addComponent<backToMenu>();
    auto& shared = bar.addComponent<cameraButton>();
    engine::SceneObject& moveControl = barControl(area, "moveButton", 2, "ui/move_off");
    shared.imageMove = moveControl.getComponent<engine::UiImage>();
    shared.moveSprites = {engine::loadSprite("ui/move_off"), engine::loadSprite("ui/move")};
    bind(moveControl, shared, &cameraButton::onMoveClick, "onMoveClick");
    engine::SceneObject& rope = barControl(area, "ropeButton", 3, "ui/rope");
    shared.img = rope.getComponent<engine::UiImage>();
    shared.ropeSprites = {engine::loadSprite("ui/rope"), engine::loadSprite("ui/rope_cut")};
    bind(rope, shared, &cameraButton::onRopeClick, "onRopeClick");
    bind(barControl(area, "deleteAllButton", 4, "ui/delete_all"), shared,
         &cameraButton::onDeleteAllClick, "onDeleteAllClick");
    shared.deleteAllClip = engine::sound("clear_all");
    buildBackgroundControl(area, hub);

    // The inventory panel starts open on page 1.
    engine::SceneObject& strip =
        makeImage(area, "inventoryBG",
                  {{0, 1}, {kPanelLeft, 27}, {kPanelWidth, kStripHeight}, {0, 1}}, "ui/panel_bg");
    // The line runs along the strip's lower edge, so it follows the strip to every page.
    engine::SceneObject& line =
        makeImage(strip, "lineInventory", {{0.5f, 0}, {}, {kPanelWidth, 6}}, "", kIce);
    decorative(line);
    engine::SceneObject* rows[3] = {&buildPage(area, 1, items), &buildPage(area, 2, items),
                                    &buildPage(area, 3, items)};
    engine::SceneObject& trash = buildBin(area);
    fillInventoryFields(shared, strip, trash, line, rows);

    auto stripControl = [&](const char* name, int k, const char* icon) -> engine::SceneObject& {
        Placement at{{0, 0},
                     {kBinColumn + kStripControl / 2 + static_cast<float>(k) * kStripPitch,
                      kStripControl / 2},
                     {kStripControl, kStripControl}};
        return makeButton(strip, name, at, icon);
    };
    // One picture for both states: upright it offers to open the panel, mirrored to close it.
    engine::SceneObject& toggle = stripControl("inventoryButton", 0, "ui/inventory_toggle");
    toggle.setLocalScale({1, -1});
    auto& own = toggle.addComponent<cameraButton>();
    fillInventoryFields(own, strip, trash, line, rows);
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
    bind(stripControl("thingsButton", 4, "ui/things"), shared, &cameraButton::OnClickThingsButton,
         "OnClickThingsButton");

    buildOverlay(overlayCanvas, hub, items);
}

}  // namespace game
