/*
 * Decides which items the player can pick, on which page and in what order, and names their cards.
 * The list is put together once from the item modules' templates, on the first call of catalog(),
 * and later calls view the same entries. Labels are kept apart in a table keyed by template name,
 * so an item can be in the list without having one. The entries point at templates they don't own,
 * which must therefore outlive them.
 */
#include "content/items/Catalog.h"

#include <utility>
#include <vector>

#include "content/items/Explosives.h"
#include "content/items/Figures.h"
#include "content/items/Gadgets.h"
#include "content/items/Hazards.h"
#include "content/items/Launchers.h"
#include "content/items/Machines.h"
#include "content/items/Syringes.h"
#include "content/items/Toys.h"
#include "content/items/Vehicles.h"
#include "content/items/Weapons.h"
#include "content/items/Wearables.h"

namespace game {

namespace {

// Page 1: figures, explosives, toys and props; page 2: firearms, the bow and the trumpet; page 3:
// melee items.
std::vector<CatalogEntry> buildCatalog() {
    // Order matters: cards are laid out in the order of the entries, so the figures lead page 1.
    // Pages run from 1 to 3, and an entry with another number would get no page panel.
    std::vector<CatalogEntry> entries = {
        {&figureTemplate(1), 1, "figure/look1_head"},
        {&figureTemplate(2), 1, "figure/look2_head"},
        {&figureTemplate(3), 1, "figure/look3_head"},
    };
    // The picture's path is made from the template's name, so an explosive named "box" needs a
    // picture "explosives/box". Renaming a template here moves its picture too.
    auto addFrom = [&](std::span<const engine::Template* const> items, int page,
                       const std::string& folder) {
        for (const engine::Template* t : items) entries.push_back({t, page, folder + t->name});
    };
    auto addPage = [&](std::span<const engine::Template* const> items, int page) {
        addFrom(items, page, "weapons/");
    };
    addFrom(explosiveTemplates(), 1, "explosives/");
    addFrom(toyTemplates(), 1, "toys/");
    addFrom(launcherTemplates(), 1, "devices/");
    addFrom(vehicleTemplates(), 1, "devices/");
    addPage(firearmTemplates(), 2);
    // Single templates rather than lists, so they are added by hand with the picture's full path,
    // which needn't match the template's name.
    entries.push_back({&bowTemplate(), 2, "weapons/luk_ready"});
    entries.push_back({&trumpetTemplate(), 2, "weapons/truba"});
    addPage(meleeTemplates(), 3);
    // The braced list needs one type throughout, so a further card function has to return the same
    // type as these. These rows bring their own page and picture, and land behind the entries
    // already added for their page.
    for (const auto& rows : {hazardCards(1), machineCards(1), syringeCards(3), festiveCards(1),
                             gadgetCards(1), wearableCards(3)})
        entries.insert(entries.end(), rows.begin(), rows.end());
    return entries;
}

// Each card's name, by its item's template.
constexpr std::pair<std::string_view, std::string_view> kCardLabels[] = {
    {"Stick", "Tom"},
    {"Stick2", "Sam"},
    {"Stick3", "Lou"},
    {"box", "Charge"},
    {"box2", "Big charge"},
    {"petarda1", "Banger"},
    {"petarda2", "Bangers"},
    {"bure2", "Barrel"},
    {"bure1", "Toxic"},
    {"vatra", "Fire"},
    {"balon", "Balloon"},
    {"atm1", "ATM"},
    {"sef1", "Safe"},
    {"kesa", "Gift bag"},
    {"flasa", "Bottle"},
    {"nuncake", "Nunchaku"},
    {"raketniSistem1", "Rockets"},
    {"tenk1", "Missiles"},
    {"bomb1", "Bomb"},
    {"bomb2", "Big bomb"},
    {"kasikara1", "Grenade"},
    {"minobacac1", "Mortar"},
    {"vatromet", "Firework"},
    {"bus1", "Bus"},
    {"motorneSanke", "Sled"},
    {"tenk3", "Tank"},
    {"tenk2", "MG tank"},
    {"puska1", "Pistol"},
    {"puska2", "Revolver"},
    {"puska3", "Sniper"},
    {"puska4", "Shotgun"},
    {"puska5", "Pump gun"},
    {"puska6", "Rifle"},
    {"puska7", "SMG"},
    {"puska8", "Musket"},
    {"puska9", "Candy gun"},
    {"luk", "Bow"},
    {"truba", "Trumpet"},
    {"noz1", "Knife"},
    {"noz2", "Dagger"},
    {"grabulja1", "Rake"},
    {"mac1", "Sword"},
    {"baklja1", "Torch"},
    {"venac", "Wreath"},
    {"stap", "Cane"},
    {"metla", "Broom"},
    {"lenjir1", "Ruler"},
    {"sekira1", "Axe"},
    {"ledenica", "Icicle"},
    {"lizalica", "Lollipop"},
    {"star", "Wand"},
    {"soker1", "Taser"},
    {"busilica1", "Drill"},
    {"handlampa1", "Flashlight"},
    {"laser1", "Laser"},
    {"laser", "Laser gate"},
    {"skener", "Scanner"},
    {"ventilator1", "Fan"},
    {"cirkular", "Saw"},
    {"drobilica", "Crusher"},
    {"lavaBucket", "Lava"},
    {"tesla", "Tesla coil"},
    {"vrteska", "Spinner"},
    {"top", "Cannon"},
    {"wash", "Washer"},
    {"traka", "Conveyor"},
    {"skakaonica", "Jump pad"},
    {"avion", "Plane"},
    {"spric1", "Knockout"},
    {"spric2", "Zombie"},
    {"spric3", "Zombie 2"},
    {"spric4", "Tear apart"},
    {"spric5", "Poison"},
    {"snesko", "Snowman"},
    {"christmasTree", "Tree"},
    {"ukras1", "Bauble"},
    {"ukras2", "Star"},
    {"grudva", "Snowball"},
    {"magnet1", "Magnet"},
    {"lampa1", "Lamp"},
    {"zvucnik1", "Speaker"},
    {"phone", "Phone"},
    {"naocare1", "Glasses"},
    {"kapa", "Cap"},
    {"beard", "Beard"},
    {"maska", "Mask"},
    {"kravata", "Tie"},
    {"sesir", "Santa hat"},
    {"jabuka", "Apple"},
    {"medenjak", "Cookie"},
    {"kolac", "Cake"},
};

}  // namespace

// Walks the table and takes the first exact, case-sensitive match: "tenk3" gives "Tank". An item
// without a row gives an empty view, so a new item needs a row to have a label. The text is a
// literal, so the view stays valid for the whole run.
std::string_view cardLabel(const engine::Template& item) {
    for (const auto& [name, label] : kCardLabels)
        if (name == item.name) return label;
    return {};
}

// The vector is const and lives until the program ends, so the span and pointers to its entries
// stay valid, and repeated walks meet the same order. Callers count a page in one walk and place
// its cards in the next.
std::span<const CatalogEntry> catalog() {
    static const std::vector<CatalogEntry> entries = buildCatalog();
    return entries;
}

// The template named "Stick" gives "card:Stick". Code that looks a card up by name depends on this
// prefix.
std::string cardName(const engine::Template& item) {
    return "card:" + item.name;
}

}  // namespace game
