#pragma once
// The settings tests' fixture: a user folder of its own for the English data
// set, correction mode off, a lesson run, and the messages collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exercises.h"
#include "core/items.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "support/temp_dir.h"

namespace testsupport {

class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        core::wyczysc_stan();
        sciezka_usera = dir.path();
        kod_zestawu = "tas_40";
        tryb_korekty = false;
        tryb_lekcji = 1;
        core::ui().info = [this](const std::string& t) { messages.push_back(t); };
    }
    void TearDown() override {
        os::set_atomic_fail_hook({});
        core::reset_ui();
        core::wyczysc_stan();
    }
    std::string file() const { return dir.read("ustaw_tas_40.txt"); }

    TempDir dir;
    std::vector<std::string> messages;
};

} // namespace testsupport
