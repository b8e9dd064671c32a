/*
 * Builds one JSON tree from a live engine and can write it to a file as indented text. The walk
 * goes from the scene to its objects and from each object to its components, where inspect() calls
 * back into a visitor that fills the component's "fields". Numbers, object references and asset
 * names each pass through one small helper, so they look the same wherever they appear. Keys keep
 * the order in which they are added, and objects and components already destroyed are left out.
 */
#include "app/StateDump.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "engine/audio/SoundSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiImage.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Whole numbers as integers, the rest at float precision in their shortest form, so that the
// dump reads 0.1 rather than 0.10000000149011612.
Json number(double value) {
    // JSON has no infinity or NaN, so both become null. Returning here also keeps them away from
    // the integer cast below, which is undefined for them.
    if (!std::isfinite(value)) return nullptr;
    // The bound keeps the cast within int64_t and below 2^53, up to which a double holds whole
    // numbers exactly. 3.0 becomes 3 and -0.0 becomes 0.
    if (std::fabs(value) < 9.0e15 && value == std::floor(value)) return static_cast<int64_t>(value);
    char text[32];
    // A float 0.1 arrives widened as 0.10000000149011612; narrowed again it prints as "0.1", which
    // is then read back as the double 0.1. to_chars adds no terminator, so written.ptr marks the
    // end of the text.
    auto written = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

Json vec(engine::Vec2 v) {
    return Json::array({number(v.x), number(v.y)});
}

Json color(const engine::Color& c) {
    return Json::array({number(c.r), number(c.g), number(c.b), number(c.a)});
}

// An object is referred to by id instead of being nested, so links between objects cannot make the
// dump recurse.
Json idOf(const engine::SceneObject* object) {
    return object ? Json(object->id()) : Json(nullptr);
}

// A null pointer gives null, which stays distinct from an asset whose name is empty.
Json assetName(const std::string* name) {
    return name ? Json(*name) : Json(nullptr);
}

// Writes the fields a component lists into one JSON object.
class JsonFields : public engine::FieldVisitor {
  public:
    // Keeps a reference and writes straight into it, so the JSON object must outlive the visitor.
    explicit JsonFields(Json& out) : out_(out) {}
    // The app:: prefix is needed because the member of the same name hides the free function.
    void number(std::string_view name, double value) override { set(name, app::number(value)); }
    void flag(std::string_view name, bool value) override { set(name, value); }
    void text(std::string_view name, std::string_view value) override { set(name, value); }
    void vector(std::string_view name, engine::Vec2 value) override { set(name, vec(value)); }
    void color(std::string_view name, const engine::Color& value) override {
        set(name, app::color(value));
    }
    void object(std::string_view name, const engine::SceneObject* value) override {
        set(name, idOf(value));
    }
    void objects(std::string_view name,
                 const std::vector<const engine::SceneObject*>& values) override {
        // Null entries stay in the list as null, so every element keeps its index.
        Json list = Json::array();
        for (const engine::SceneObject* o : values) list.push_back(idOf(o));
        set(name, list);
    }
    void numbers(std::string_view name, const std::vector<double>& values) override {
        Json list = Json::array();
        for (double v : values) list.push_back(app::number(v));
        set(name, list);
    }
    void asset(std::string_view name, const std::string* assetName) override {
        set(name, app::assetName(assetName));
    }
    void assets(std::string_view name, const std::vector<const std::string*>& names) override {
        Json list = Json::array();
        for (const std::string* n : names) list.push_back(app::assetName(n));
        set(name, list);
    }

  private:
    // A name given twice keeps its first place in the order but takes the later value.
    void set(std::string_view name, Json value) { out_[std::string(name)] = std::move(value); }
    Json& out_;
};

// Sound sources are the engine's; what matters in a dump is what they play.
void addSoundFields(const engine::Component& component, Json& fields) {
    auto* source = dynamic_cast<const engine::SoundSource*>(&component);
    if (!source) return;
    fields["clip"] = assetName(source->clip ? &source->clip->name : nullptr);
    fields["loop"] = source->loop;
    fields["playing"] = source->isPlaying();
}

Json componentJson(const engine::Component& component) {
    Json fields = Json::object();
    JsonFields visitor(fields);
    component.inspect(visitor);
    // Runs after inspect(), so these values win if the component lists the same names itself.
    addSoundFields(component, fields);
    return {{"type", className(component)}, {"enabled", component.enabled()}, {"fields", fields}};
}

// The sprite an object shows, from its sprite renderer or its interface image.
void addSprite(const engine::SceneObject& object, Json& out) {
    // The sprite renderer wins when an object has both. With neither, the keys are absent, while a
    // null "sprite" means the component is there but has no sprite set.
    if (auto* renderer = object.getComponent<engine::SpriteRenderer>()) {
        out["sprite"] = assetName(renderer->sprite ? &renderer->sprite->name : nullptr);
        out["color"] = color(renderer->color);
    } else if (auto* image = object.getComponent<engine::UiImage>()) {
        out["sprite"] = assetName(image->sprite ? &image->sprite->name : nullptr);
        out["color"] = color(image->color);
    }
}

Json objectJson(const engine::SceneObject& object) {
    Json out{{"id", object.id()},
             {"name", object.name()},
             {"tag", object.tag()},
             {"active", object.activeSelf()},
             {"activeInHierarchy", object.activeInHierarchy()},
             {"parent", idOf(object.parent())},
             {"position", vec(object.position())},
             {"depth", number(object.depth())},
             {"rotation", number(object.rotation())},
             {"scale", vec(object.lossyScale())}};
    addSprite(object, out);
    Json components = Json::array();
    for (const auto& component : object.components()) {
        if (!component->destroyed()) components.push_back(componentJson(*component));
    }
    out["components"] = std::move(components);
    return out;
}

Json cameraJson(const engine::Camera* camera) {
    if (!camera) return nullptr;
    return {{"position", vec(camera->object().position())},
            {"orthographicSize", number(camera->orthographicSize())}};
}

}  // namespace

std::string className(const engine::Component& component) {
    // typeid on a reference to a polymorphic class gives the object's actual class, not Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangled text is allocated with malloc, so it has to be released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments go first because they may contain "::" themselves: a::Box<b::Item> is cut
    // to a::Box and then to Box, where searching the full text would give Item>.
    name = name.substr(0, name.find('<'));
    size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

nlohmann::ordered_json dumpState(engine::Engine& engine) {
    const engine::Time& time = engine.time();
    Json objects = Json::array();
    for (const auto& object : engine.scene().objects()) {
        if (!object->destroyed()) objects.push_back(objectJson(*object));
    }
    return {{"frame", time.frameCount},
            {"time", number(time.time)},
            {"timeScale", number(time.timeScale)},
            {"physicsStep", number(time.fixedDeltaTime)},
            {"paused", time.paused},
            {"replaying", time.replaying},
            {"scene", engine.sceneIndex()},
            {"camera", cameraJson(engine.scene().mainCamera())},
            {"objects", std::move(objects)}};
}

bool writeDump(engine::Engine& engine, const std::string& path) {
    // Binary mode keeps line ends the same on every platform. If the file cannot be opened, the
    // stream is already in a failed state, the writes do nothing and the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << dumpState(engine).dump(2) << '\n';
    // Closing can report a write error held back until now, as on a full disk.
    out.close();
    return !out.fail();
}

}  // namespace app
