// The two-column search as the generator and the dictionary run it over one
// store: what each way finds and leaves out.
#include "core/item_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/state.h"
#include "platform/os/codepage.h"

namespace {

class ColumnSearch : public ::testing::Test {
  protected:
    ColumnSearch() {
        core::wyczysc_stan();
        add(10, "house", "dom", 1);                         // 1: redefined by 5
        add(0, "the house", "dom", 1);                      // 2: a deleted own word
        add(12, "boat", os::pl("Łódź"), 1);                 // 3
        add(13, "a#b", "x", 1);                             // 4: "=" as the files hold it
        add(10, "house", "dom", 1);                         // 5: own word with a built-in ID
        add(60001, "A big house.", os::pl("Duży dom."), 5); // 6
    }
    ~ColumnSearch() override { core::wyczysc_stan(); }

    static void add(int id, const std::string& obce, const std::string& polski, int rodzaj) {
        const int i = ++baza.ile_slow;
        baza.id_slowa[i] = id;
        baza.slowo_obce[i] = obce;
        baza.tlumaczenie[i] = polski;
        baza.rodzaj[i] = rodzaj;
        if (rodzaj < 5) baza.ile_slowek = i;
        przebuduj_indeks();
    }
};

TEST_F(ColumnSearch, TheGeneratorsWayAndTheDictionarysWay) {
    const OpcjeSzukania obie{}; // both columns, substring, case ignored
    const OpcjeSzukania z_wielkoscia{true, true, false, false};
    const OpcjeSzukania polskie_cale{false, true, true, true};
    struct Case {
        std::string obcy, polski;
        OpcjeSzukania o;
        std::vector<int> generator, slownik;
    } cases[] = {
        // Sentences and items without an ID; the later version of an ID.
        {"house", "house", obie, {1, 5, 6}, {2, 5}},
        {"HOUSE", "HOUSE", obie, {1, 5, 6}, {2, 5}},
        {"HOUSE", "HOUSE", z_wielkoscia, {}, {}},
        // A-Z folded, or every Windows-1250 letter.
        {"", os::pl("łódź"), obie, {}, {3}},
        {"", os::pl("Łódź"), z_wielkoscia, {3}, {3}},
        // "=" searched as "#".
        {"a=b", "", obie, {4}, {}},
        {"a#b", "", obie, {4}, {4}},
        // Whole texts; an empty text searches no column.
        {"", "dom", polskie_cale, {1, 5}, {2, 5}},
        {"dom", "", polskie_cale, {}, {}},
        {"", os::pl("duży dom."), polskie_cale, {6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obcy + "|" + c.polski);
        EXPECT_EQ(szukaj_w_kolumnach(c.obcy, c.polski, c.o, SZUKANIE_GENERATORA), c.generator);
        EXPECT_EQ(szukaj_w_kolumnach(c.obcy, c.polski, c.o, SZUKANIE_SLOWNIKA), c.slownik);
    }
}

} // namespace
