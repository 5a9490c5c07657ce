// What the dictionary window lists: the word search with its options and the
// later-duplicate rule, the sentences of a word per edition language, and the
// texts it shows about an item.
#include <gtest/gtest.h>

#include "dictionary/search.h"
#include "platform/os/codepage.h"
#include "store.h"

namespace {

using testsupport::DictionaryStore;

// Argument order matches the fields: obce picks the first column ("haus" is found only with it),
// polskie the second ("dom" is found only with it), cale asks for the whole text instead of a
// part, and bez_wielkosci ignores case.
OpcjeSzukania opcje(bool obce, bool polskie, bool cale, bool bez_wielkosci) {
    return {obce, polskie, cale, bez_wielkosci};
}

TEST(WordSearch, SubstringOrWholeTextWithOrWithoutCaseInTheChosenColumns) {
    // Items are numbered from 1 in the order they are added, as the trailing comments count them,
    // and the search returns those numbers.
    DictionaryStore s;
    s.word(10, "house", "dom");          // 1: redefined by 5
    s.word(11, "cottage", "domek");      // 2
    s.word(12, "haus", "chata");         // 3
    s.word(13, "Big", "duży");           // 4
    s.word(10, "house", "dom");          // 5: an own word with a built-in ID
    s.sentence(60001, "A <big> dom.");   // sentences are never listed
    // Both columns are searched, a part of the text is enough, and case is ignored; most cases
    // below change one flag from this.
    const auto wszystko = opcje(true, true, false, true);
    struct Case {
        const char* slowo;
        OpcjeSzukania o;
        // Worked case "a": "cottage" (2) and "chata" (3) hold it, while the sentence's "A" is
        // never listed, so the result is {2, 3}. For "dom", item 1 is hidden by item 5 with its ID
        // 10, so the result is {2, 5}.
        std::vector<int> wynik;
    } cases[] = {
        {"dom", wszystko, {2, 5}},
        {"dom", opcje(true, true, true, true), {5}},
        {"DOM", wszystko, {2, 5}},
        {"DOM", opcje(true, true, false, false), {}},
        {"Haus", wszystko, {3}},
        {"Haus", opcje(true, true, false, false), {}},
        {"Haus", opcje(true, true, true, false), {}},
        {"Haus", opcje(true, true, true, true), {3}},
        {"haus", opcje(false, true, false, true), {}},
        {"haus", opcje(true, false, false, true), {3}},
        {"dom", opcje(true, false, false, true), {}},
        {"Big", opcje(true, true, true, false), {4}},
        {"big", opcje(true, true, true, false), {}},
        {"a", wszystko, {2, 3}},
    };
    // On failure the message shows the word and then the four flags as 0/1 digits.
    for (const auto& c : cases)
        EXPECT_EQ(szukaj_slow(c.slowo, c.o), c.wynik)
            << c.slowo << " " << c.o.obce << c.o.polskie << c.o.cale << c.o.bez_wielkosci;
}

// Word 8 "apricot" would match "ap", but sentence 8, added later, shares its ID and hides it even
// though sentences are never listed themselves, leaving only item 1.
TEST(WordSearch, ALaterItemOfTheWholeStoreHidesAWordWithItsId) {
    DictionaryStore s;
    s.word(7, "apple", "jabłko");
    s.word(8, "apricot", "morela");
    s.sentence(8, "An <apricot>."); // a later item with the word's ID, even a sentence
    EXPECT_EQ(szukaj_slow("ap", opcje(true, true, false, true)), std::vector<int>{1});
}

// The fourth argument of word() is the group, so groups 2 and 1 are interleaved to show that the
// order follows the index.
TEST(WordSearch, AGroupListsItsWordsInIndexOrder) {
    DictionaryStore s;
    s.word(1, "a", "a", 2);
    s.word(2, "b", "b", 1);
    s.word(3, "c", "c", 2);
    s.sentence(60001, "c d", "", "");
    // This sets the group entry of item 4, the sentence, to 2 directly; the expected {1, 3} shows
    // that the sentence is still not listed among the group's words.
    baza.grupa[4] = 2;
    EXPECT_EQ(slowa_grupy(2), (std::vector<int>{1, 3}));
    EXPECT_TRUE(slowa_grupy(9).empty());
}

// The store is built for the edition language of each case. The flags show which forms count. Case
// is ignored ("House" finds "house"), a trailing "s" before a space counts, and longer words such
// as "housewife", "houseses" or "Hausdach" do not. For language 3, "maison," before a comma does
// not count.
TEST(SentenceSearch, PatternsOfEachLanguage) {
    struct Zdanie {
        const char* tekst;
        bool znalezione;
    };
    struct Case {
        int jezyk;
        const char* slowo;
        std::vector<Zdanie> zdania;
    } cases[] = {
        {1, "House",
         {{"I like my house.", true},
          {"Two houses here.", true},
          {"Two boxes? No, two houseses.", false},
          {"The house, the garden", true},
          {"A housewife works.", false},
          {"Whose house?", true},
          {"Houses, houses", false}}},
        {1, "box", {{"Two boxes here.", true}, {"The box, please.", true}}},
        {2, "haus",
         {{"Das ist mein Haus.", true},
          {"Ein Haus, ein Garten", true},
          {"Zwei Hauses hier.", false},
          {"Das Hausdach.", false}}},
        {3, "maison",
         {{"Une maison bleue.", true},
          {"La maison, belle", false},
          {"Des maisons ici.", false}}},
    };
    for (const auto& c : cases) {
        DictionaryStore s(c.jezyk);
        s.word(1, "unrelated", "inne");
        std::vector<int> oczekiwane;
        for (const auto& z : c.zdania) {
            // The ID grows with baza.ile_slow, so each sentence gets its own ID and no later item
            // hides an earlier one.
            const int i = s.sentence(60001 + baza.ile_slow, z.tekst);
            if (z.znalezione) oczekiwane.push_back(i);
        }
        // Expected indexes are the found sentences in the order they were added.
        EXPECT_EQ(szukaj_zdan(3, c.slowo), oczekiwane) << c.jezyk << " " << c.slowo;
    }
}

TEST(SentenceSearch, GermanTakesTheLinkedSentencesOfTheFirstWordThatHoldsIt) {
    DictionaryStore s(2);
    s.word(20, "der Garten", "ogród");
    s.word(21, "das Haus", "dom"); // the last word: its links count too
    const int linked = s.sentence(60001, "Wir wohnen hier.");
    const int by_text = s.sentence(60002, "Mein Haus ist alt.");
    s.sentence(60003, "Der Garten ist groß.");
    // The link to 60002 repeats a sentence the text match already found, and it is listed only
    // once.
    s.link(21, 60002);
    s.link(21, 60001);
    s.link(21, 69999); // a sentence the store does not hold
    s.link(20, 60003);
    // Text matches come first, then linked sentences of "das Haus" follow in link order. The held
    // duplicate and the missing 69999 are dropped, and word 20's link is ignored because "der
    // Garten" does not hold "Haus".
    EXPECT_EQ(szukaj_zdan(3, "Haus"), (std::vector<int>{by_text, linked}));
    EXPECT_EQ(szukaj_zdan(1, "Haus"), (std::vector<int>{by_text, linked}));
    // English takes no links.
    jezyk_edycji = 1;
    EXPECT_EQ(szukaj_zdan(3, "Haus"), (std::vector<int>{by_text}));
}

TEST(SentenceSearch, AtMostAHundredSentencesByEitherPath) {
    DictionaryStore s(2);
    s.word(21, "das Haus", "dom");
    // Each of the 300 sentences matches both by its text and by a link, so every path has more
    // than enough to reach its cap.
    for (int k = 0; k < 300; ++k) {
        s.sentence(60001 + k, "Ein Haus.");
        s.link(21, 60001 + k);
    }
    EXPECT_EQ(szukaj_zdan(1, "haus").size(), 100u);
    EXPECT_EQ(szukaj_zdan(3, "haus").size(), 100u);
    jezyk_edycji = 1;
    EXPECT_EQ(szukaj_zdan(3, "haus").size(), 100u);
}

// The last argument of word() selects the kind: 1 to 4 give the four labels, and an unknown kind
// (9) in an unknown group (7) leaves only "Grupa: " with an empty name. Index 99 is not held, so
// its description is empty.
TEST(ItemTexts, DescriptionCountAndExamples) {
    DictionaryStore s;
    s.group(1, "Dom");
    s.word(1, "house", "dom", 1, 1);
    s.word(2, "big", "duży", 1, 2);
    s.word(3, "go", "iść", 1, 3);
    s.word(4, "here", "tu", 1, 4);
    s.word(5, "odd", "dziwne", 7, 9);
    const int z1 = s.sentence(60001, "I <go> home.", os::pl("Idę."), "2001");
    const int z2 = s.sentence(60002, "Big <house>.", "", "", os::pl("Duży dom."));
    struct Case {
        int i;
        std::string opis;
    } cases[] = {
        {1, "Rzeczownik - Grupa: Dom"},
        {2, "Przymiotnik - Grupa: Dom"},
        {3, "Czasownik - Grupa: Dom"},
        {4, os::pl("Różne - Grupa: Dom")},
        {5, "Grupa: "},
        {z1, "Zdanie -  Grupa: Dom\n\rI <go> home."},
        {99, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(os::joined(opis_pozycji(c.i)), c.opis) << c.i;

    // Only a count of 1 takes "raz"; 12 and 0 both take "razy". An empty word switches to the
    // total line "Liczba słówek".
    EXPECT_EQ(tekst_liczby(1, "dom"), os::pl("Słowo \"dom\" wystąpiło 1 raz."));
    EXPECT_EQ(tekst_liczby(12, "dom"), os::pl("Słowo \"dom\" wystąpiło 12 razy."));
    EXPECT_EQ(tekst_liczby(0, "dom"), os::pl("Słowo \"dom\" wystąpiło 0 razy."));
    EXPECT_EQ(tekst_liczby(25, ""), os::pl("Liczba słówek: 25"));

    // A sound sign only for a recording, and only with the disc.
    EXPECT_EQ(os::joined(tekst_znalezionych_zdan({z1, z2}, true)),
              "#S=00006# I ^go</i> home. ^(" + os::pl("Idę.") + ")</i>@Big ^house</i>. ^(" +
                  os::pl("Duży dom.") + ")</i>@");
    // With the flag false, z1's recording adds no sound sign.
    EXPECT_EQ(os::joined(tekst_znalezionych_zdan({z1}, false)),
              "I ^go</i> home. ^(" + os::pl("Idę.") + ")</i>@");
}

} // namespace
