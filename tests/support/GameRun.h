// Plays scenarios through the built game, headless, and reads the state dumps they write.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace app::testing {

using Json = nlohmann::json;

// Each test plays in a folder of its own, removed after it.
class GameRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Plays the scenario with a fixed seed; true when the game ran it to the end.
    bool play(const std::string& script, const std::string& arguments = "") {
        std::ofstream(folder / "play.txt") << script;
        std::string command = "cd '" + folder.string() +
                              "' && '" GAME_BINARY
                              "' --headless --seed 7 --settings-dir settings --script play.txt " +
                              arguments + " > /dev/null 2> stderr.txt";
        int raw = std::system(command.c_str());
        return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    }
    Json dump(const std::string& name) {
        std::ifstream in(folder / name);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // The first object of the dump with the name (and, if given, the parent), or null.
    static const Json* find(const Json& dump, const std::string& name,
                            const Json* parent = nullptr) {
        for (const Json& o : dump["objects"]) {
            if (o["name"] == name && (!parent || o["parent"] == (*parent)["id"])) return &o;
        }
        return nullptr;
    }
    static Json fields(const Json* object, const std::string& type) {
        if (!object) return {};
        for (const Json& c : (*object)["components"])
            if (c["type"] == type) return c["fields"];
        return {};
    }
    // The world position of the object, or of its child of that name.
    static std::pair<float, float> positionOf(const Json& dump, const std::string& name,
                                              const std::string& child = "") {
        const Json* o = find(dump, name);
        if (o && !child.empty()) o = find(dump, child, o);
        if (!o) {
            ADD_FAILURE() << "no " << name << " " << child;
            return {0, 0};
        }
        return {(*o)["position"][0], (*o)["position"][1]};
    }

    std::filesystem::path folder;
};

}  // namespace app::testing
