#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// An authored prefab: instantiating it makes a root named "NAME(Clone)" and hands it to the
// builder, which adds components and children. Fields that spawn things hold a const Template*.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

}  // namespace engine
