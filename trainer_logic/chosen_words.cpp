#include "trainer_logic/chosen_words.h"

#include <unordered_set>

#include "core/errors.h"
#include "core/exercises.h"
#include "core/hand_off.h"
#include "core/items.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/line_file.h"

namespace {

// The list takes the first MAX_LISTA distinct positive IDs of the file; the
// lines after the one holding the last of them are not read by it. Of those,
// the distinct positive IDs the list does not hold and the store does, in
// file order. A bad number there is named as the list's reader names one
// (the first of the file only). False when the file cannot be read again.
bool czytaj_reszte(const std::string& plik, const std::string& shown, std::vector<int>& reszta) {
    reszta.clear();
    if (ile_w_liscie < MAX_LISTA) return true; // the list read the whole file
    std::vector<std::string> lines;
    if (os::read_lines(plik, lines) != os::ReadStatus::ok) return false;
    std::unordered_set<int> wziete;
    bool zgloszone = false;
    for (size_t n = NAGLOWEK_SLOW; n < lines.size(); ++n) {
        const bool w_liscie = static_cast<int>(wziete.size()) < MAX_LISTA;
        int id = 0;
        try {
            id = na_liczbe(lines[n]);
        } catch (const core::ConversionError& e) {
            if (!w_liscie && !zgloszone)
                core::show_info(core::blad_w_pliku(shown, static_cast<int>(n) + 1, e));
            zgloszone = true;
            continue;
        }
        if (id < 1 || !wziete.insert(id).second) continue;
        if (!w_liscie && znajdz_slowko(id) >= 1) reszta.push_back(id);
    }
    return true;
}

} // namespace

void TWybraneSlowa::wczytaj(const std::string& folder) {
    if (przejety_) zamknij(true); // still holding the last one: it goes back first
    folder_ = folder;
    pozycje_.clear();
    reszta_.clear();
    caly_ = false;
    ile_w_liscie = 0;
    const std::string plik = przejmij_slowa(folder);
    if (plik.empty()) return;
    // Not read whole: it goes back under its own name, never to be deleted.
    if (!czytaj_liste_id(plik, plik_slow(folder))) {
        oddaj_slowa(folder);
        return;
    }
    przejety_ = true;
    caly_ = !czytaj_reszte(plik, plik_slow(folder), reszta_);
    for (int k = 1; k <= ile_w_liscie; ++k)
        if (const int i = znajdz_slowko(lista_id[k]); i >= 1) pozycje_.push_back(i);
}

bool TWybraneSlowa::usun(int k) {
    if (k < 0 || k >= ile()) return false;
    pozycje_.erase(pozycje_.begin() + k);
    return true;
}

void TWybraneSlowa::do_nauki() const {
    ile_w_liscie = 0;
    for (int i : pozycje_) {
        if (ile_w_liscie >= MAX_LISTA) break;
        ++ile_w_liscie;
        lista_cwiczenia[ile_w_liscie] = i;
        lista_id[ile_w_liscie] = baza.id_slowa[i];
    }
    wybierz_do_cwiczenia();
}

void TWybraneSlowa::zamknij(bool zachowaj) {
    if (!przejety_) return;
    przejety_ = false;
    if (zachowaj || caly_)
        oddaj_slowa(folder_);
    else
        oddaj_reszte_slow(folder_, reszta_);
}
