#pragma once
// A message as the information box shows it, on the demo edition's artwork
// when it has been built: every line inside the box, grabbed under the
// build's test output for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/startup.h"
#include "platform_ui/qt_app.h"
#include "shared/form20.h"
#include "shared/form5.h"
#include "shared/transparent_button.h"
#include "support/message_lines.h"

namespace testsupport {

inline void grab_message_box(const std::string& text, const std::string& png) {
    const std::string saved = sciezka_programu;
    const std::string demo = std::string(DEMO_PROGRAM_DIR) + "/";
    const bool artwork = std::filesystem::exists(demo + "gfx_s/form20.bmp");
    if (artwork) sciezka_programu = demo;
    {
        // The button strips, as the running program has them.
        std::optional<TForm5> strips;
        if (artwork && !TTransparentButton::SharedList()) strips.emplace();
        TForm20 box;
        box.Label1.SetCaption(text);
        lines_drawn_inside(box, box.Label1);
        EXPECT_TRUE(ui::grab_to_png(box, output_path(png)));
    }
    sciezka_programu = saved;
}

} // namespace testsupport
