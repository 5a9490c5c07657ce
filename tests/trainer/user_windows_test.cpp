// The user choice and the new-user window, driven as a learner would.
#include <gtest/gtest.h>

#include <memory>

#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/message.h"
#include "platform_ui/qt_app.h"
#include "shared/form10.h"
#include "shared/form9.h"
#include "shared/users.h"
#include "support/combo_mouse.h"
#include "support/temp_dir.h"
#include "trainer/user_fixture.h"

namespace {

using UserWindows = testsupport::UserFixture;

TEST_F(UserWindows, OkNeedsANameOfTwoCharactersOrMore) {
    TForm10 w;
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"", false}, {"A", false}, {"  B  ", false}, {"Al", true}, {" Ewa ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.Edit1.SetText(c.text);
        EXPECT_EQ(w.B_OK.Visible(), c.ok);
    }
    // Enter with OK hidden adds nobody.
    wczytaj_userow();
    w.show_modeless(); // clears the box
    w.Edit1.SetText("A");
    testsupport::key_click(&w, Qt::Key_Return);
    w.hide();
    EXPECT_EQ(ile_userow, 0);
    EXPECT_FALSE(dir.exists("usr.t"));
}

TEST_F(UserWindows, ADuplicateNameIsRefusedWithTheMessageAndTheBoxIsCleared) {
    dir.write("usr.t", os::pl("1=Uczeń\r\n"));
    wczytaj_userow();
    TForm10 w;
    w.Edit1.SetText(os::pl(" uczeń "));
    w.B_OKClick();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0], "Wpisany identyfikator już istnieje. Proszę wprowadzić inny.");
    EXPECT_EQ(w.Edit1.Text(), "");
    EXPECT_EQ(ile_userow, 1);
}

TEST_F(UserWindows, TheChoiceSelectsTheLastNameAndEnterWithoutANameDoesNothing) {
    {
        TForm9 w; // no users yet
        EXPECT_EQ(w.ComboBox1.ItemIndex(), -1);
        EXPECT_FALSE(w.B_OK.Visible());
        testsupport::key_click_shown(w, Qt::Key_Return);
        EXPECT_TRUE(sciezka_usera.empty());
    }
    dir.write("usr.t", "1=Anna\r\n2=Piotr\r\n");
    TForm9 w;
    EXPECT_EQ(w.ComboBox1.Items().Count(), 2);
    EXPECT_EQ(w.ComboBox1.Text(), "Piotr");
    EXPECT_TRUE(w.B_OK.Visible());
}

// A double click logs in only while OK shows: not on an empty list, nor on a
// blank name (the second click of a double click on the box lands on the
// name it shows, in the list the first opened); on a name picked in the open
// list it does (the dictionary's window here: it only sets the user).
TEST_F(UserWindows, ADoubleClickLogsInOnlyWhileOkShows) {
    {
        TForm9 w; // no users yet
        testsupport::run_modal(w, [&](ui::Window& shown) {
            testsupport::double_click_box(w.ComboBox1);
            testsupport::wait_ms(20);
            EXPECT_TRUE(shown.isVisible());
            shown.close();
        });
        EXPECT_TRUE(sciezka_usera.empty());
    }
    dir.write("usr.t", "1=Anna\r\n2= \r\n");
    TForm9 w(true);
    bool open_after_blank = false;
    const int r = testsupport::run_modal(w, [&](ui::Window& shown) {
        EXPECT_FALSE(w.B_OK.Visible()); // the last name, selected, is blank
        testsupport::double_click_box(w.ComboBox1);
        testsupport::wait_ms(20);
        open_after_blank = shown.isVisible();
        EXPECT_FALSE(testsupport::combo_popup(w.ComboBox1)->isVisible());
        EXPECT_EQ(w.ComboBox1.ItemIndex(), 1);
        EXPECT_FALSE(w.B_OK.Visible());
        EXPECT_TRUE(sciezka_usera.empty());
        testsupport::open_list(w.ComboBox1);
        testsupport::double_click_row(w.ComboBox1, 0);
        testsupport::wait_ms(50);
    });
    EXPECT_TRUE(open_after_blank);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(nazwa_usera, "Anna");
    EXPECT_EQ(sciezka_usera, dir.path() + "1/");
}

TEST_F(UserWindows, LeavingTheChoiceEndsTheProgram) {
    TForm9 w;
    const int r = testsupport::run_modal(
        w, [](ui::Window& shown) { testsupport::key_click(&shown, Qt::Key_Escape); });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(os::terminate_requested());
}

TEST_F(UserWindows, AUserFolderThatCannotBeMadeKeepsTheChoiceOpen) {
    dir.write("usr.t", "1=Anna\r\n");
    dir.write("1", "a file where the folder should be");
    std::vector<std::string> messages;
    os::set_message_hook([&](const std::string& t) { messages.push_back(t); });
    bool loading = false;
    core::ui().progress_show = [&](const std::string&, int) { loading = true; };
    TForm9 w;
    bool still_open = false;
    const int r = testsupport::run_modal(w, [&](ui::Window& shown) {
        w.K_OKClick();
        still_open = shown.isVisible() && shown.in_modal();
        testsupport::key_click(&shown, Qt::Key_Escape);
    });
    os::set_message_hook({});
    EXPECT_TRUE(still_open);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(loading);
    // Nobody became the current user.
    EXPECT_TRUE(sciezka_usera.empty());
    EXPECT_TRUE(nazwa_usera.empty());
    EXPECT_EQ(r, 0);
}

TEST_F(UserWindows, AFiftyFirstUserIsRefusedWithAMessage) {
    std::string bytes;
    for (int i = 1; i <= 50; ++i)
        bytes += std::to_string(i) + "=u" + std::to_string(i) + "\r\n";
    dir.write("usr.t", bytes);
    wczytaj_userow();
    TForm10 w;
    w.Edit1.SetText("Nowy");
    w.B_OKClick();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find("50"), std::string::npos);
    EXPECT_EQ(dir.read("usr.t"), bytes);
}

} // namespace
