#include "content/items/Catalog.h"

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
    std::vector<CatalogEntry> entries = {
        {&figureTemplate(1), 1, "figure/look1_head"},
        {&figureTemplate(2), 1, "figure/look2_head"},
        {&figureTemplate(3), 1, "figure/look3_head"},
    };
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
    entries.push_back({&bowTemplate(), 2, "weapons/luk_ready"});
    entries.push_back({&trumpetTemplate(), 2, "weapons/truba"});
    addPage(meleeTemplates(), 3);
    for (const auto& rows : {hazardCards(1), machineCards(1), syringeCards(3), festiveCards(1),
                             gadgetCards(1), wearableCards(3)})
        entries.insert(entries.end(), rows.begin(), rows.end());
    return entries;
}

}  // namespace

std::span<const CatalogEntry> catalog() {
    static const std::vector<CatalogEntry> entries = buildCatalog();
    return entries;
}

std::string cardName(const engine::Template& item) {
    return "card:" + item.name;
}

}  // namespace game
