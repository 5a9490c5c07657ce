// Saving an own exercise from the generator at the limits: a full results
// table and the last exercise number. Nothing is written and nothing is
// reported saved; the learner is told why.
#include <gtest/gtest.h>

#include <memory>

#include "core/exercises.h"
#include "core/startup.h"
#include "core/statistics.h"
#include "core/text.h"
#include "learner_fixture.h"
#include "platform/os/codepage.h"
#include "platform_ui/qt_app.h"
#include "shared/form5.h"
#include "shared/forms.h"
#include "shared/login.h"
#include "support/message_box_png.h"
#include "trainer/demo_edition.h"
#include "trainer/windows.h"

namespace {

class GeneratorLimits : public testsupport::QtFixture {
  protected:
    void SetUp() override {
        start_programu();
        ASSERT_TRUE(zaloguj(1, "Anna"));
        form5 = std::make_unique<TForm5>(); // the buttons' strips
        Form15 = new TForm15;
        Form2 = new TForm2;
        Form2->show();
    }
    void TearDown() override {
        ui::set_next_modal_hook(nullptr);
        delete Form2;
        Form2 = nullptr;
        delete Form15;
        Form15 = nullptr;
        form5.reset();
    }
    // Three items moved into the exercise, then "Zapisz" with a title typed
    // into the parameters window and OK pressed.
    void save(const std::string& title) {
        TForm2& g = *Form2;
        g.Grid1.SetSelection(0, 2);
        testsupport::key_click(&g, Qt::Key_Return);
        ASSERT_EQ(g.cwiczenie().ile(), 3);
        ui::set_next_modal_hook([title](ui::Window& w) {
            Form15->E_Nazwa.SetText(title);
            testsupport::key_click(&w, Qt::Key_Return);
        });
        testsupport::click(&g.K_Zapisz_cw);
    }

    testsupport::DemoEdition demo;
    std::unique_ptr<TForm5> form5;
};

TEST_F(GeneratorLimits, AnExerciseThatCannotBeKeptIsNotSavedAndSaysWhy) {
    const std::string list = plik_edycji("cw?_su.txt");
    struct Case {
        const char* what;
        int rows, holes; // of the statistics table
        const char* own; // the own list before
        const char* said;
        const char* png;
    } cases[] = {
        {"one row free", max_cw_info - 1, 0, "", "zapisano", nullptr},
        {"full table", max_cw_info, 0, "", "pełna", "generator_full_table.png"},
        {"last number taken", 0, 0, "9=201-1-999999999=A=00101\r\n", "999999999",
         "generator_last_number.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wyczysc_statystyki();
        for (int i = 1; i <= c.rows; ++i)
            tab_cw_info[i].nazwa = i <= c.holes ? "" : "s01-1-" + std::to_string(i);
        ile_cw_info = c.rows;
        std::filesystem::remove(demo.program() + list);
        if (*c.own) demo.write(list, c.own);
        if (Form2->cwiczenie().ile() > 0) {
            ui::set_next_modal_hook([](ui::Window& box) { testsupport::key_click(&box, Qt::Key_Return); });
            Form2->K_usun_allClick();
        }
        demo.messages.clear();
        save("Moje");
        ASSERT_EQ(demo.messages.size(), 1u);
        const std::string said = os::cp1250_to_utf8(demo.messages[0]);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        const bool saved = std::string(c.said) == "zapisano";
        EXPECT_EQ(demo.exists(list) && demo.read(list) != c.own, saved);
        if (c.png) testsupport::grab_message_box(demo.messages[0], std::string("trainer/") + c.png);
    }
}

} // namespace
