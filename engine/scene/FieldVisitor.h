/*
 * Turns typed fields into named calls on a visitor, so that a component can list its fields
 * without knowing what receives them. The static type of a value picks a show() overload, which
 * reduces it to one of a few plain kinds; references and assets pass through the helpers in detail
 * first. Lists of references, assets and numbers are temporaries that live only for the call, so a
 * visitor must copy what it keeps.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace engine {

// Receives a component's public fields by name, for the state dump. Components list their
// fields in Component::inspect with the show() helpers below.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void number(std::string_view name, double value) = 0;
    virtual void flag(std::string_view name, bool value) = 0;
    virtual void text(std::string_view name, std::string_view value) = 0;
    virtual void vector(std::string_view name, Vec2 value) = 0;
    virtual void color(std::string_view name, const Color& value) = 0;
    // An object reference: its id, or null when none.
    virtual void object(std::string_view name, const SceneObject* value) = 0;
    virtual void objects(std::string_view name, const std::vector<const SceneObject*>& values) = 0;
    virtual void numbers(std::string_view name, const std::vector<double>& values) = 0;
    // Templates, sprites and clips by name; null when none.
    virtual void asset(std::string_view name, const std::string* assetName) = 0;
    virtual void assets(std::string_view name, const std::vector<const std::string*>& names) = 0;
};

namespace detail {
inline const SceneObject* objectOf(const SceneObject* o) {
    return o;
}
// A component stands for the object it sits on, so references to two components of one object read
// the same.
inline const SceneObject* objectOf(const Component* c) {
    return c ? &c->object() : nullptr;
}
inline const std::string* assetName(const Template* t) {
    return t ? &t->name : nullptr;
}
// Sprites and sound clips: shared assets that carry their name.
template <class Asset>
const std::string* assetName(const std::shared_ptr<const Asset>& asset) {
    return asset ? &asset->name : nullptr;
}
}  // namespace detail

inline void show(FieldVisitor& v, std::string_view name, bool value) {
    v.flag(name, value);
}
// An unsigned or long value matches no overload better than another, so such a field needs a cast.
inline void show(FieldVisitor& v, std::string_view name, int value) {
    v.number(name, value);
}
inline void show(FieldVisitor& v, std::string_view name, float value) {
    v.number(name, value);
}
inline void show(FieldVisitor& v, std::string_view name, double value) {
    v.number(name, value);
}
// The field must be a std::string: a char pointer converts to bool more readily and would arrive
// as a flag.
inline void show(FieldVisitor& v, std::string_view name, const std::string& value) {
    v.text(name, value);
}
inline void show(FieldVisitor& v, std::string_view name, Vec2 value) {
    v.vector(name, value);
}
inline void show(FieldVisitor& v, std::string_view name, const Color& value) {
    v.color(name, value);
}
template <class T>
void show(FieldVisitor& v, std::string_view name, const Ref<T>& ref) {
    v.object(name, detail::objectOf(ref.get()));
}
template <class T>
void show(FieldVisitor& v, std::string_view name, const std::vector<Ref<T>>& refs) {
    std::vector<const SceneObject*> list;
    // An empty reference keeps its place as null, so positions match those in the field.
    for (const Ref<T>& r : refs) list.push_back(detail::objectOf(r.get()));
    v.objects(name, list);
}
inline void show(FieldVisitor& v, std::string_view name, const Template* t) {
    v.asset(name, detail::assetName(t));
}
// Deduction needs a shared_ptr to a const asset; one to a mutable asset does not match.
template <class Asset>
void show(FieldVisitor& v, std::string_view name, const std::shared_ptr<const Asset>& asset) {
    v.asset(name, detail::assetName(asset));
}
// The return type removes this overload unless assetName accepts the element type. The front()
// call there is not evaluated, so an empty list is fine.
template <class T>
auto show(FieldVisitor& v, std::string_view name, const std::vector<T>& list)
    -> decltype(detail::assetName(list.front()), void()) {
    std::vector<const std::string*> names;
    for (const T& item : list) names.push_back(detail::assetName(item));
    v.assets(name, names);
}
// Elements widen to double: the ints 3 and 5 arrive as 3.0 and 5.0, and bools as 0 or 1.
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
void show(FieldVisitor& v, std::string_view name, const std::vector<T>& list) {
    v.numbers(name, std::vector<double>(list.begin(), list.end()));
}

}  // namespace engine
