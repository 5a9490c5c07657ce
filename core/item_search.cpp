/*
 * Runs one search of the item store: each pattern is folded once, then every item's foreign and
 * Polish texts are compared with it by equality or containment. SposobSzukania picks the range,
 * the case folding, the "=" handling and whether repeated IDs are thinned out; OpcjeSzukania picks
 * the columns, the whole-text test and case. opcje_z_ustawien builds the options from the
 * learner's settings.
 */
#include "core/item_search.h"

#include <algorithm>
#include <unordered_map>

#include "core/items.h"
#include "core/settings.h"
#include "core/text.h"

OpcjeSzukania opcje_z_ustawien() {
    const auto& l = ustawienia.linia;
    return {l[U_SZUKAJ_OBCE] == 1, l[U_SZUKAJ_POLSKIE] == 1, l[U_SZUKAJ_CALE] == 1,
            l[U_SZUKAJ_BEZ_WIELKOSCI] == 1};
}

namespace {

// Lower-cases A to Z only: the other letters of the 8-bit text stay as they are.
std::string male_az(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Leaves of every ID only its last item of the whole store.
void tylko_ostatnie(std::vector<int>& lista) {
    // Overwriting the map leaves each ID at its highest index; e.g. ID 501 at indexes 12 and 4100
    // keeps only 4100.
    if (lista.empty()) return;
    std::unordered_map<int32_t, int> ostatni;
    ostatni.reserve(static_cast<size_t>(baza.ile_slow) * 2);
    for (int i = 1; i <= baza.ile_slow; ++i)
        ostatni[baza.id_slowa[i]] = i;
    std::erase_if(lista, [&](int i) { return ostatni[baza.id_slowa[i]] != i; });
}

} // namespace

std::vector<int> szukaj_w_kolumnach(const std::string& obcy, const std::string& polski,
                                    const OpcjeSzukania& o, const SposobSzukania& s) {
    const auto male = [&](std::string_view t) {
        return s.male_tylko_az ? male_az(t) : LowerCase(t);
    };
    // Each pattern is folded once; each text at most once.
    const auto wzor = [&](const std::string& t) {
        const std::string w = o.bez_wielkosci ? male(t) : t;
        return s.rowna_jako_hash ? zamien_rowna(w, 1) : w;
    };
    const auto pasuje = [&](const std::string& tekst, const std::string& w) {
        if (!o.bez_wielkosci) return o.cale ? tekst == w : tekst.find(w) != std::string::npos;
        // A text is folded only when case is ignored, and then by the same rule as its pattern.
        const std::string t = male(tekst);
        return o.cale ? t == w : t.find(w) != std::string::npos;
    };
    const std::string wzor_obcy = wzor(obcy), wzor_polski = wzor(polski);
    // An empty text switches its column off even when chosen; with both off the list is empty.
    const bool w_obcych = o.obce && !obcy.empty(), w_polskich = o.polskie && !polski.empty();
    // Words take indexes 1 to ile_slowek, sentences the rest up to ile_slow.
    const int ostatni = s.ze_zdaniami ? baza.ile_slow : baza.ile_slowek;
    std::vector<int> lista;
    for (int i = 1; i <= ostatni; ++i) {
        if (s.tylko_z_id && baza.id_slowa[i] <= 0) continue;
        if ((w_obcych && pasuje(baza.slowo_obce[i], wzor_obcy)) ||
            (w_polskich && pasuje(baza.tlumaczenie[i], wzor_polski)))
            lista.push_back(i);
    }
    if (s.ostatnia_wersja) tylko_ostatnie(lista);
    return lista;
}
