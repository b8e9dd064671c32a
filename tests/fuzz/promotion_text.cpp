// The promotion text comes from a server: any bytes at all must parse or be refused, and what is
// read must stand in the text between its markers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ui/loadPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<game::PromotionText> fields = game::parsePromotionText(text);
    if (!fields) return 0;
    for (const std::string* value :
         {&fields->urlPic1, &fields->imgPic1, &fields->urlPic2, &fields->imgPic2}) {
        if (value->size() > size || text.find(*value) == std::string_view::npos) std::abort();
    }
    return 0;
}
