/*
 * Answers the dictionary window's queries from the global item store, where indexes 1..ile_slowek
 * are words and ile_slowek+1..ile_slow are sentences. The word search hands its work to the shared
 * column search in the dictionary's mode. The sentence search matches lowercase patterns against
 * each sentence's prepared search text, and in edition 2 it first follows the word-to-sentence
 * links. The description and examples builders return parted text, in which each part pairs a text
 * with a character-set value.
 */
#include "dictionary/search.h"

#include <algorithm>

#include "core/items.h"
#include "core/sound.h"
#include "core/startup.h"
#include "core/text.h"
#include "platform/os/codepage.h"
#include "shared/examples_source.h"

std::vector<int> slowa_grupy(int numer) {
    std::vector<int> lista;
    for (int i = 1; i <= baza.ile_slowek; ++i)
        if (baza.grupa[i] == numer) lista.push_back(i);
    return lista;
}

std::vector<int> szukaj_slow(const std::string& slowo, const OpcjeSzukania& o) {
    return szukaj_slow(slowo, slowo, o);
}

std::vector<int> szukaj_slow(const std::string& obce, const std::string& polskie,
                             const OpcjeSzukania& o) {
    return szukaj_w_kolumnach(obce, polskie, o, SZUKANIE_SLOWNIKA);
}

std::vector<int> szukaj_zdan(int tryb, const std::string& slowo) {
    std::vector<int> zdania;
    // Returns false only when the list is full, which ends the caller's scan; a duplicate is
    // skipped but returns true, so scanning goes on.
    auto dodaj = [&](int i) {
        if (static_cast<int>(zdania.size()) >= MAX_ZDAN_SLOWNIKA) return false;
        if (std::find(zdania.begin(), zdania.end(), i) == zdania.end()) zdania.push_back(i);
        return true;
    };
    // The blanks limit a match to whole words: for "cat" the pattern " cat " is found in " a cat
    // sat " but not in " catalog ".
    std::vector<std::string> wzory = {LowerCase(" " + slowo + " ")};
    if (jezyk_edycji == 1) {
        wzory.push_back(LowerCase(" " + slowo + "s "));
        wzory.push_back(LowerCase(" " + slowo + "es "));
        wzory.push_back(LowerCase(" " + slowo + ","));
    } else if (jezyk_edycji == 2) {
        wzory.push_back(LowerCase(" " + slowo + ","));
    }

    if (jezyk_edycji == 2) {
        // The sentences linked to the first word that holds the word (German
        // nouns are written with a capital: compared without case).
        const std::string rdzen = Trim(wzory[0]);
        int id = 0;
        for (int i = 1; i <= baza.ile_slowek && id == 0; ++i)
            if (LowerCase(baza.slowo_obce[i]).find(rdzen) != std::string::npos)
                id = baza.id_slowa[i];
        for (int j = 1; id != 0 && j <= ile_powiazan; ++j) {
            if (powiazanie_slowo[j] != id) continue;
            const int i = znajdz_slowko(powiazanie_zdanie[j]);
            // A link target at a word index is skipped, so only sentences are added.
            if (i > baza.ile_slowek && !dodaj(i)) break;
        }
    }
    // Outside edition 2, mode 1 therefore returns an empty list.
    if (tryb > 1) {
        for (int i = baza.ile_slowek + 1; i <= baza.ile_slow; ++i) {
            const std::string& t = baza.tekst_szukania[i];
            const bool jest = std::any_of(wzory.begin(), wzory.end(), [&](const std::string& w) {
                return t.find(w) != std::string::npos;
            });
            if (jest && !dodaj(i)) break;
        }
    }
    return zdania;
}

os::PartedText opis_pozycji(int i) {
    if (i < 1 || i > baza.ile_slow) return {};
    static const char* const rodzaje[] = {"",           "Rzeczownik - ", "Przymiotnik - ",
                                          "Czasownik - ", "Różne - ",      "Zdanie - "};
    const int r = baza.rodzaj[i];
    const std::string grupa = nazwa_grupy(baza.grupa[i]);
    if (i > baza.ile_slowek)
        return {{os::pl("Zdanie - ") + " Grupa: " + grupa + "\n\r", 238},
                {baza.slowo_obce[i], czcionka_charset}};
    // A kind outside 1..5 gives no label, so the table is never read past its end.
    const std::string rodzaj = r >= 1 && r <= 5 ? os::pl(rodzaje[r]) : std::string();
    return {{rodzaj + "Grupa: " + grupa, 238}};
}

std::string tekst_liczby(int ile, const std::string& szukane) {
    if (szukane.empty()) return os::pl("Liczba słówek: ") + IntToStr(ile);
    // For example, ile 1 ends the line with "raz." and ile 3 with "3 razy.".
    return os::pl("Słowo \"") + szukane + os::pl("\" wystąpiło ") + IntToStr(ile) +
           (ile == 1 ? " raz." : " razy.");
}

os::PartedText tekst_znalezionych_zdan(const std::vector<int>& zdania, bool z_dzwiekiem) {
    os::PartedText tekst;
    for (int i : zdania)
        dodaj_przyklad(tekst, i, z_dzwiekiem);
    return tekst;
}
