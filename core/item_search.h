#pragma once
// The search of the item store's two columns, the foreign texts and the
// Polish ones, that the generator and the dictionary both run. Each column is
// searched with the search text in its own character set; what the two
// programs do differently is a choice of SposobSzukania.
#include <string>
#include <vector>

// The four options of the search window, in the order of the settings lines
// and of ustaw_s.txt.
struct OpcjeSzukania {
    bool obce = true;          // search the foreign column
    bool polskie = true;       // search the Polish column
    bool cale = false;         // whole texts only
    bool bez_wielkosci = true; // ignore case
};

// The trainer's options as the learner's settings keep them.
OpcjeSzukania opcje_z_ustawien();

// How the two programs' searches differ.
struct SposobSzukania {
    bool ze_zdaniami = false; // sentences as well as words
    bool tylko_z_id = false;  // items without an ID (deleted own words) left out
    // "=" searched as "#", as the item files hold it.
    bool rowna_jako_hash = false;
    // Case ignored for A-Z only, else for every Windows-1250 letter.
    bool male_tylko_az = false;
    // An item whose ID comes again later in the store is left out, so an own
    // word that redefines a built-in one shows once, in its later version.
    bool ostatnia_wersja = false;
};

// The generator's found list: words and sentences still in the store.
constexpr SposobSzukania SZUKANIE_GENERATORA{true, true, true, true, false};
// The dictionary's word list: words only, each ID in its later version.
constexpr SposobSzukania SZUKANIE_SLOWNIKA{false, false, false, false, true};

// Item indexes, in order, whose foreign text holds `obcy` (equals it with
// whole texts only) or whose Polish text holds `polski`, as the options
// choose; an empty text searches no column.
std::vector<int> szukaj_w_kolumnach(const std::string& obcy, const std::string& polski,
                                    const OpcjeSzukania& o, const SposobSzukania& s);
