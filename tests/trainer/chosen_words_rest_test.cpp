// More words sent from the dictionary than the chosen-words list takes: the
// ones past its 300 that it never listed go back to slow.txt when the window
// closes without keeping the words, merged with those sent meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/exercises.h"
#include "core/hand_off.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/line_file.h"
#include "support/temp_dir.h"
#include "trainer/small_store.h"
#include "trainer_logic/chosen_words.h"

namespace {

using testsupport::Pozycja;

// IDs first..last.
std::vector<int> od_do(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// slow.txt as the hand-off writes it: the standard header, then the IDs.
std::string plik_z(const std::vector<int>& ids) {
    std::vector<std::string> lines = naglowek_slow();
    for (int id : ids)
        lines.push_back(IntToStr(id));
    return os::join_crlf(lines);
}

// A store of the words 1..400 (no word 9999); the learner's folder.
class ChosenWordsRest : public ::testing::Test {
  protected:
    ChosenWordsRest() {
        for (int id = 1; id <= 400; ++id)
            store.add(Pozycja(id, 1, "w" + std::to_string(id), "s" + std::to_string(id)));
        sciezka_usera = dir.path();
        core::ui().info = [this](const std::string& t) { said.push_back(t); };
    }
    ~ChosenWordsRest() override { core::reset_ui(); }

    // The dictionary sends the IDs one by one.
    void wyslij(const std::vector<int>& ids) {
        for (int id : ids)
            ASSERT_TRUE(dopisz_slowo(dir.path(), id)) << id;
    }

    testsupport::SmallStore store;
    testsupport::TempDir dir;
    std::vector<std::string> said;
};

TEST_F(ChosenWordsRest, WordsPastTheListGoBackWithThoseSentMeanwhile) {
    struct Case {
        const char* opis;
        std::vector<int> wyslane;
        int usuniete; // list entry the learner drops; -1 none
        std::vector<int> w_miedzyczasie;
        bool zachowaj;
        std::vector<int> zostaje; // slow.txt after the close; empty: no file
    } cases[] = {
        {"350", od_do(1, 350), -1, {}, false, od_do(301, 350)},
        {"350, two sent meanwhile (one listed)", od_do(1, 350), -1, {399, 5}, false,
         [] {
             auto v = od_do(301, 350);
             v.insert(v.end(), {399, 5});
             return v;
         }()},
        {"350 kept", od_do(1, 350), 3, {}, true, od_do(1, 350)},
        // Past the list: listed IDs (one dropped by the learner), repeats, 0
        // and an ID the store lacks do not come back.
        {"listed, repeated, unknown",
         [] {
             auto v = od_do(1, 300);
             v.insert(v.end(), {7, 1, 0, 9999, 302, 301, 302});
             return v;
         }(),
         0, {}, false, {302, 301}},
        {"exactly 300", od_do(1, 300), -1, {}, false, {}},
        {"300 and one sent meanwhile", od_do(1, 300), -1, {301}, false, {301}},
    };
    bool przez_slownik = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opis);
        if (przez_slownik) {
            // Once through the dictionary's writer (an append per word): the
            // other cases write what it writes.
            wyslij(c.wyslane);
            ASSERT_EQ(dir.read("slow.txt"), plik_z(c.wyslane));
            przez_slownik = false;
        } else {
            dir.write("slow.txt", plik_z(c.wyslane));
        }
        TWybraneSlowa w;
        w.wczytaj(dir.path());
        EXPECT_EQ(w.ile(), 300);
        if (c.usuniete >= 0) EXPECT_TRUE(w.usun(c.usuniete));
        wyslij(c.w_miedzyczasie);
        w.zamknij(c.zachowaj);
        EXPECT_FALSE(dir.exists("slow_przejete.txt"));
        if (c.zostaje.empty()) {
            EXPECT_FALSE(dir.exists("slow.txt"));
            continue;
        }
        EXPECT_EQ(dir.read("slow.txt"), plik_z(c.zostaje));
        // The next start lists them.
        TWybraneSlowa nastepny;
        nastepny.wczytaj(dir.path());
        EXPECT_EQ(nastepny.ile(), std::min(300, static_cast<int>(c.zostaje.size())));
        nastepny.zamknij(false);
        std::filesystem::remove(dir.file("slow.txt"));
    }
    EXPECT_TRUE(said.empty());
}

// slow.txt holds nothing but IDs as the dictionary writes them: a bad line
// past the list is named once, as the list's reader names one before it.
TEST_F(ChosenWordsRest, ABadLinePastTheListIsNamedOnceAndSkipped) {
    const std::string slow = dir.file("slow.txt");
    struct Case {
        const char* opis;
        std::string bad_before; // a bad line among the listed ones
        int line;               // the line named
    } cases[] = {
        {"past the list only", "", 312},
        {"before it too", "x", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opis);
        said.clear();
        std::string tekst = plik_z(od_do(1, 300));
        if (!c.bad_before.empty()) tekst = plik_z({}) + c.bad_before + "\r\n" + tekst.substr(plik_z({}).size());
        tekst += "301\r\nabc\r\n302\r\n12a\r\n";
        dir.write("slow.txt", tekst);
        TWybraneSlowa w;
        w.wczytaj(dir.path());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("slow.txt"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("(wiersz " + std::to_string(c.line) + ":"), std::string::npos)
            << said[0];
        w.zamknij(false);
        EXPECT_EQ(dir.read("slow.txt"), plik_z({301, 302}));
        std::filesystem::remove(slow);
    }
}

// NUL bytes over a header line's end move the first ID sent into the
// header: the file is named and kept, not deleted with the list.
TEST_F(ChosenWordsRest, ANulInTheFileIsNamedAndTheFileKept) {
    std::string tekst = plik_z({5, 6});
    const size_t koniec = tekst.find("\r\n", tekst.find("S"));
    tekst.replace(koniec, 2, std::string(2, '\0'));
    dir.write("slow.txt", tekst);
    TWybraneSlowa w;
    w.wczytaj(dir.path());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(dir.file("slow.txt") + " jest uszkodzony"), std::string::npos) << said[0];
    EXPECT_EQ(w.ile(), 0);
    w.zamknij(false);
    EXPECT_EQ(dir.read("slow.txt"), tekst);
}

} // namespace
