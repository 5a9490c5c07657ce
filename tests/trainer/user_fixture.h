#pragma once
// The user windows' tests: a fresh program folder, the state cleared before
// and after, and the information box's messages collected (as UTF-8).
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/state.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/message.h"
#include "platform_ui/qt_app.h"
#include "shared/form10.h"
#include "shared/users.h"
#include "support/temp_dir.h"

namespace testsupport {

class UserFixture : public QtFixture {
  protected:
    TempDir dir;
    std::vector<std::string> info;

    void SetUp() override {
        core::wyczysc_stan();
        wyczysc_userow();
        sciezka_programu = dir.path();
        core::ui().info = [this](const std::string& t) { info.push_back(os::cp1250_to_utf8(t)); };
    }
    void TearDown() override {
        delete Form10;
        Form10 = nullptr;
        core::reset_ui();
        os::clear_terminate_request();
        core::wyczysc_stan();
        wyczysc_userow();
    }
};

} // namespace testsupport
