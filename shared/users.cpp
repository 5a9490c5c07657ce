#include "shared/users.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/errors.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/file_lock.h"
#include "platform/os/paths.h"

StanUserow stan_userow;

int& ile_userow = stan_userow.ile_userow;
IdUserow& id_userow = stan_userow.id_userow;
NazwyUserow& nazwy_userow = stan_userow.nazwy_userow;

namespace {

std::string plik_userow() {
    return sciezka_programu + "usr.t";
}

// The ID of a line "ID=name": the text before its first "=" (and before any
// NUL byte), digits between blanks, a positive int. False for any other line.
bool id_linii(const std::string& linia, int& id) {
    const std::string glowa = linia.substr(0, linia.find_first_of(std::string("=\0", 2)));
    if (glowa.size() == linia.size() || linia[glowa.size()] != '=') return false;
    const std::string cyfry = Trim(glowa);
    if (cyfry.empty() || cyfry.find_first_not_of("0123456789") != std::string::npos) return false;
    id = StrToIntDef(cyfry, 0);
    return id > 0;
}

// Reads usr.t into `stan` through its learner file; false when unreadable.
// The writer writes "ID=name" lines of positive IDs only. A line holding a
// NUL byte, or whose ID is no positive number, is not understood: it is kept
// as it was read, and the damaged file is copied beside it before a rewrite;
// `zglos` names both in a message, and says when usr.t holds more users than
// the list takes. A damaged line that still begins with an ID offers that
// user, named up to the first NUL byte.
bool czytaj(StanUserow& stan, bool zglos) {
    std::vector<std::string> lines;
    if (!stan.plik.wczytaj_linie(plik_userow(), lines)) return false;
    bool uszkodzony = false;
    int ukryci = 0;
    for (const std::string& linia : lines) {
        const bool nul = ma_nul(linia);
        if (Trim(linia).empty() && !nul) continue;
        int id = 0;
        const bool z_id = id_linii(linia, id);
        uszkodzony = uszkodzony || nul || !z_id;
        if (!z_id || stan.ile_userow >= MAX_USEROW) {
            if (z_id) ++ukryci;
            stan.nadmiar.push_back(linia);
            continue;
        }
        const std::string czytelna = linia.substr(0, linia.find('\0'));
        ++stan.ile_userow;
        stan.id_userow[stan.ile_userow] = id;
        stan.nazwy_userow[stan.ile_userow] = Trim(czytelna.substr(czytelna.find('=') + 1));
        stan.linie_userow[stan.ile_userow] = nul ? linia : std::string();
    }
    if (uszkodzony) {
        if (zglos)
            stan.plik.niezrozumiale_wiersze();
        else
            stan.plik.zachowaj_uszkodzony();
    }
    if (zglos && ukryci > 0)
        core::show_info(os::pl("Plik ") + os::path_text(plik_userow()) + os::pl(" zawiera ") +
                        IntToStr(MAX_USEROW + ukryci) + os::pl(" użytkowników, a lista mieści ") +
                        IntToStr(MAX_USEROW) + os::pl(": pokazano pierwszych ") +
                        IntToStr(MAX_USEROW) + os::pl(". Pozostali są zachowani w pliku."));
    return true;
}

// The ID of a new user: one above the highest in use (in the list, in its
// lines kept aside, among the numbered folders of the program folder). Past
// the highest an int holds, the lowest positive ID that no line of usr.t and
// no entry of the program folder carries. 0 when none is left.
int id_nowego(const StanUserow& stan) {
    std::unordered_set<int> zajete;
    for (int i = 1; i <= stan.ile_userow; ++i)
        zajete.insert(stan.id_userow[i]);
    for (const std::string& linia : stan.nadmiar)
        if (int id = 0; id_linii(linia, id)) zajete.insert(id);
    int najwyzsze = 0;
    for (int id : zajete)
        najwyzsze = std::max(najwyzsze, id);
    for (const std::string& name : os::numbered_folders(sciezka_programu))
        najwyzsze = std::max(najwyzsze, std::stoi(name));
    if (najwyzsze < std::numeric_limits<int>::max()) return najwyzsze + 1;
    // The folder itself is looked for: the scan above sees no name of ten digits.
    for (int id = 1; id < std::numeric_limits<int>::max(); ++id)
        if (zajete.count(id) == 0 && !os::entry_exists(sciezka_programu + IntToStr(id))) return id;
    return 0;
}

} // namespace

void wyczysc_userow() {
    stan_userow = {};
}

const std::vector<std::string>& nadmiarowi_userzy() {
    return stan_userow.nadmiar;
}

void wczytaj_userow() {
    stan_userow = {};
    czytaj(stan_userow, true);
}

WynikDodania dodaj_usera(const std::string& nazwa, int* nowe_id) {
    const std::string n = Trim(nazwa);
    os::FileLock blokada(plik_userow() + ".lock");
    if (!blokada.held()) return WynikDodania::blad_zapisu;

    StanUserow plik;
    if (!czytaj(plik, false)) return WynikDodania::blad_odczytu;
    const std::string klucz = LowerCase(n);
    for (int i = 1; i <= plik.ile_userow; ++i)
        if (LowerCase(plik.nazwy_userow[i]) == klucz) {
            // The list shown lacked this user (the other program added him):
            // it is the file's now, so the user is there to pick.
            stan_userow = std::move(plik);
            return WynikDodania::istnieje;
        }
    if (plik.ile_userow >= MAX_USEROW) return WynikDodania::pelna_lista;

    const int id = id_nowego(plik);
    if (id < 1) {
        core::show_info(os::pl("Nie można dodać użytkownika: wszystkie numery użytkowników są "
                               "zajęte w pliku ") +
                        os::path_text(plik_userow()) + os::pl(" lub w folderze programu."));
        return WynikDodania::brak_id;
    }
    std::vector<std::string> linie;
    for (int i = 1; i <= plik.ile_userow; ++i)
        linie.push_back(plik.linie_userow[i].empty()
                            ? IntToStr(plik.id_userow[i]) + "=" + plik.nazwy_userow[i]
                            : plik.linie_userow[i]);
    linie.push_back(IntToStr(id) + "=" + n);
    linie.insert(linie.end(), plik.nadmiar.begin(), plik.nadmiar.end());
    if (!plik.plik.zapisz_linie(linie)) return WynikDodania::blad_zapisu;

    ++plik.ile_userow;
    plik.id_userow[plik.ile_userow] = id;
    plik.nazwy_userow[plik.ile_userow] = n;
    stan_userow = std::move(plik);
    if (nowe_id) *nowe_id = id;
    return WynikDodania::dodany;
}

std::string folder_usera(int id) {
    return sciezka_programu + Trim(IntToStr(id)) + "/";
}
