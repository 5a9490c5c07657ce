#include "core/repetitions.h"

#include "core/errors.h"
#include "core/items.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/date_serial.h"
#include "platform/os/le_codec.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"
#include "platform/os/read_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_set>
#include <vector>

StanPowtorek stan_powtorek;

TabelaPowtorek& tab_powtorek = stan_powtorek.tab_powtorek;
int& ile_powtorek = stan_powtorek.ile_powtorek;
FlagiPowtorek& flagi_powtorek = stan_powtorek.flagi_powtorek;

void TPowtorka::encode(unsigned char out[ROZMIAR_POWTORKI]) const {
    using namespace os::le;
    put_i32(out + 0, id);
    put_f64(out + 4, data_pierwsza);
    put_f64(out + 12, data_ostatnia);
    put_i32(out + 20, ile_powtorzen);
    put_i32(out + 24, interwal);
    put_i32(out + 28, poprzedni_interwal);
    put_f64(out + 32, wspolczynnik);
    for (int t = 1; t <= TYPOW_POWTORKI; ++t)
        put_u8(out + 39 + t, typy[t]);
    put_u8(out + 55, juz_umiem);
    put_u8(out + 56, kosz);
    for (int k = 0; k < 3; ++k)
        put_u8(out + 57 + k, wolne[k]);
}

void TPowtorka::decode(const unsigned char in[ROZMIAR_POWTORKI]) {
    using namespace os::le;
    id = get_i32(in + 0);
    data_pierwsza = get_f64(in + 4);
    data_ostatnia = get_f64(in + 12);
    ile_powtorzen = get_i32(in + 20);
    interwal = get_i32(in + 24);
    poprzedni_interwal = get_i32(in + 28);
    wspolczynnik = get_f64(in + 32);
    typy[0] = 0;
    for (int t = 1; t <= TYPOW_POWTORKI; ++t)
        typy[t] = get_u8(in + 39 + t);
    juz_umiem = get_u8(in + 55);
    kosz = get_u8(in + 56);
    for (int k = 0; k < 3; ++k)
        wolne[k] = get_u8(in + 57 + k);
}

namespace {

constexpr uint8_t ZNACZNIK_FLAGI = 100; // added to a per-type byte in the file

bool dzien_mozliwy(double d) {
    return std::isfinite(d) && d >= 0 && d <= os::LAST_DAY && d == std::floor(d);
}

bool interwal_mozliwy(int32_t d) {
    return d >= 0 && d <= MAX_INTERWAL;
}

bool bajt_typu_mozliwy(uint8_t b) {
    const uint8_t stan = b >= ZNACZNIK_FLAGI ? static_cast<uint8_t>(b - ZNACZNIK_FLAGI) : b;
    return stan <= 2;
}

} // namespace

bool TPowtorka::jak_zapisany() const {
    const bool wspolczynnik_mozliwy =
        (std::isfinite(wspolczynnik) && wspolczynnik >= MIN_WSPOLCZYNNIK &&
         wspolczynnik <= MAX_WSPOLCZYNNIK) ||
        (wspolczynnik == 0 && interwal == 0);
    return dzien_mozliwy(data_pierwsza) && dzien_mozliwy(data_ostatnia) && ile_powtorzen >= 0 &&
           interwal_mozliwy(interwal) && interwal_mozliwy(poprzedni_interwal) &&
           wspolczynnik_mozliwy &&
           std::all_of(typy.begin() + 1, typy.end(), bajt_typu_mozliwy) && juz_umiem <= 1 &&
           kosz <= 1;
}

namespace {

// The record files of a user folder: p.b and its backups (p_kopia_15.b is a
// name the backups once had).
const char* const PLIKI_POWTOREK[] = {"p.b", "p_kopia.b", "p_kopia_5.b", "p_kopia_10.b",
                                      "p_kopia_15.b"};

bool plik_powtorek(const std::string& nazwa) {
    return std::find(std::begin(PLIKI_POWTOREK), std::end(PLIKI_POWTOREK), nazwa) !=
           std::end(PLIKI_POWTOREK);
}

// Own words take IDs above 40000 and below the sentences' 60000: a record of
// one missing from sbusr.txt is kept without a word said; a built-in item's
// missing from the course is reported.
bool id_slowa_usera(int32_t id) {
    return id > 40000 && id < 60000;
}

// Item IDs are five digits; anything else is no record of this program's.
bool id_mozliwe(int32_t id) {
    return id > 0 && id <= 99999;
}

struct Magazyn {
    std::vector<TPowtorka> tab = std::vector<TPowtorka>(MAX_POWTOREK + 1);
    std::vector<std::array<bool, TYPOW_POWTORKI + 1>> flagi =
        std::vector<std::array<bool, TYPOW_POWTORKI + 1>>(MAX_POWTOREK + 1);
    int ile = 0;
    // Whole records in the file, each counted whether put in place or kept
    // aside: the one count behind the message, the backup block and settings
    // line 52.
    int przeczytane = 0;
    int dopasowane = 0;         // records put in place
    // Records kept aside: of built-in items not in the store (counted in
    // ile_bez_pozycji), and of own words sbusr.txt lacks.
    std::string bez_pozycji;
    int ile_bez_pozycji = 0;
    int niemozliwe = 0;         // records whose ID no item can have
    // Records no save writes (an impossible ID, or values the writers never
    // store): carried as read, so nothing is lost.
    std::string uszkodzone;
    int ile_uszkodzonych = 0;
    bool bez_slowek = false;    // among them words (else only sentences)
    bool bez_zdan = false;
};

// The record of item index i as the file holds it: each flagged type's byte
// raised by 100.
void w_postaci_pliku(int i, unsigned char out[ROZMIAR_POWTORKI]) {
    TPowtorka r = tab_powtorek[i];
    for (int t = 1; t <= TYPOW_POWTORKI; ++t)
        if (flagi_powtorek[i][t] && r.typy[t] < ZNACZNIK_FLAGI) r.typy[t] += ZNACZNIK_FLAGI;
    r.encode(out);
}

int32_t id_rekordu(const std::string& bytes, size_t at) {
    return os::le::get_i32(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

// Calls f(at) for the offset of each whole record in `bytes`.
template <class F>
void kazdy_rekord(const std::string& bytes, F f) {
    for (size_t at = 0; at + ROZMIAR_POWTORKI <= bytes.size(); at += ROZMIAR_POWTORKI)
        f(at);
}

std::string w_folderze_usera(const std::string& file) {
    return !file.empty() && file[0] == '/' ? file : sciezka_usera + file;
}

int procent(long long n, long long z) {
    if (z <= 0) return 100;
    return static_cast<int>(std::min<long long>(100, std::llround(100.0 * n / z)));
}

// Puts the whole records of `bytes` into `m` by item index.
void rozloz_rekordy(const std::string& bytes, Magazyn& m) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    m.przeczytane = static_cast<int>(bytes.size() / ROZMIAR_POWTORKI);
    for (int n = 1; n <= m.przeczytane; ++n, p += ROZMIAR_POWTORKI) {
        if (n % 500 == 0) core::progress_position(procent(n, 10000));
        TPowtorka r;
        r.decode(p);
        const int i = r.id > 0 ? znajdz_slowko(r.id) : -1;
        const bool w_bazie = i >= 1 && i <= MAX_POWTOREK;
        const bool niemozliwy = !w_bazie && !id_mozliwe(r.id);
        if (niemozliwy) ++m.niemozliwe;
        if (niemozliwy || !r.jak_zapisany()) {
            m.uszkodzone.append(reinterpret_cast<const char*>(p), ROZMIAR_POWTORKI);
            ++m.ile_uszkodzonych;
            continue;
        }
        if (!w_bazie) {
            // Kept as read and written back with every save: a course file
            // that lost items, or an own-words file emptied or cut short,
            // loses no progress. A missing own word is no damage (a deletion
            // whose sbusr.txt was written while p.b was not): nothing said.
            m.bez_pozycji.append(reinterpret_cast<const char*>(p), ROZMIAR_POWTORKI);
            // An item a full store left out is no damage either (said at its
            // load).
            if (!id_slowa_usera(r.id) && !poza_pelna_baza(r.id)) {
                ++m.ile_bez_pozycji;
                (jest_zdaniem(r.id) ? m.bez_zdan : m.bez_slowek) = true;
            }
            continue;
        }
        ++m.dopasowane;
        m.ile = std::max(m.ile, i);
        for (int t = 1; t <= TYPOW_POWTORKI; ++t) {
            m.flagi[i][t] = r.typy[t] >= ZNACZNIK_FLAGI;
            if (m.flagi[i][t]) r.typy[t] -= ZNACZNIK_FLAGI;
        }
        m.tab[i] = r;
    }
}

// Records in the file, none of which fits the course, and some that no item
// could have: not a store at all (random bytes, another file) rather than a
// course short of its items.
bool obcy(const Magazyn& m) {
    return m.przeczytane > 0 && m.dopasowane == 0 && m.niemozliwe > 0;
}

void przyjmij(const Magazyn& m) {
    std::copy(m.tab.begin(), m.tab.end(), tab_powtorek.begin());
    std::copy(m.flagi.begin(), m.flagi.end(), flagi_powtorek.begin());
    ile_powtorek = m.ile;
    stan_powtorek.bez_pozycji = m.bez_pozycji;
    stan_powtorek.uszkodzone = m.uszkodzone;
}

std::string liczba_powtorek(int n) {
    return os::pl("Wczytano informacje o ") + IntToStr(n) + os::pl(" powtórkach.");
}

const std::string& odtworz_z_kopii() {
    static const std::string s =
        os::pl("Uszkodzone pliki można odtworzyć funkcją Ustawienia/Wczytaj powtórki z kopii.");
    return s;
}

// The course files that lost the items of the records set aside.
std::string zgloszenie_bez_pozycji(const Magazyn& m) {
    std::string pliki;
    if (m.bez_slowek) pliki = plik_edycji("sb?_slow.txt");
    if (m.bez_zdan) pliki += (pliki.empty() ? "" : ", ") + plik_edycji("zd?.txt");
    return os::pl("Plik kursu (") + pliki + os::pl(") jest uszkodzony: ") +
           IntToStr(m.ile_bez_pozycji) +
           os::pl(" powtórek dotyczy słówek lub zdań, których w nim nie ma. Powtórki zostaną "
                  "zachowane, ale kopie powtórek nie będą zapisywane.");
}

std::string zgloszenie_uszkodzonych(const std::string& path, const Magazyn& m) {
    return os::pl("Plik ") + os::path_text(path) + os::pl(" jest uszkodzony: ") +
           liczba_powtorek(m.przeczytane) + " " + IntToStr(m.ile_uszkodzonych) +
           os::pl(" z nich nie da się odczytać; zostaną zachowane w pliku bez zmian, ale kopie "
                  "powtórek nie będą zapisywane.");
}

void zglos_odrzucony_zapis(const std::string& file) {
    core::show_info(os::pl("Powtórki nie zostały zapisane do pliku ") + os::path_text(w_folderze_usera(file)) +
                    os::pl(", aby nie zastąpić go niepełnymi danymi. ") + odtworz_z_kopii());
}

struct WpisInfo {
    std::string nazwa, czas, ile;
};

std::string pole(const std::string& line, size_t& from) {
    const size_t eq = line.find('=', from);
    std::string text = line.substr(from, eq == std::string::npos ? std::string::npos : eq - from);
    from = eq == std::string::npos ? line.size() : eq + 1;
    return Trim(text);
}

double czas_wpisu(const WpisInfo& w) {
    double serial = 0;
    return os::parse_date_time(w.czas, serial) ? serial : -std::numeric_limits<double>::infinity();
}

// A line as the program writes it: the name of a record file, a time and a
// count of records.
bool wpis_mozliwy(const WpisInfo& w) {
    double serial = 0;
    return plik_powtorek(w.nazwa) && os::parse_date_time(w.czas, serial) &&
           StrToIntDef(w.ile, -1) >= 0;
}

// p.i read through its learner file; false when it exists but cannot be read
// (reported the first time). p.i is an index of the record files: lines that
// are none of its own are left out, so the table is rebuilt from the files;
// the damaged original is kept beside it first (reported once), and when it
// cannot be kept, p.i is left as it is. `pominiete`: lines were left out.
bool czytaj_info(core::PlikUcznia& plik, std::vector<WpisInfo>& wpisy, bool* pominiete = nullptr) {
    if (stan_powtorek.info_nieczytelne) return false;
    std::vector<std::string> lines;
    const std::string path = sciezka_usera + "p.i";
    if (!plik.wczytaj_linie(path, lines)) {
        stan_powtorek.info_nieczytelne = true;
        return false;
    }
    bool zle = false;
    for (const std::string& raw : lines) {
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        size_t from = 0;
        WpisInfo w;
        w.nazwa = pole(line, from);
        w.czas = pole(line, from);
        w.ile = pole(line, from);
        if (!wpis_mozliwy(w)) {
            zle = true;
            continue;
        }
        wpisy.push_back(std::move(w));
    }
    if (pominiete) *pominiete = zle;
    if (!zle) return true;
    const std::string kopia = plik.zachowaj_uszkodzony();
    const bool zachowany = plik.zapis_dozwolony();
    if (!stan_powtorek.info_uszkodzone)
        core::show_info(os::pl("Plik ") + os::path_text(path) +
                        (zachowany ? os::pl(" jest uszkodzony i zostanie odtworzony z plików powtórek.")
                                   : os::pl(" jest uszkodzony.")) +
                        kopia);
    stan_powtorek.info_uszkodzone = true;
    if (!zachowany) stan_powtorek.info_nieczytelne = true;
    return zachowany;
}

bool zapisz_info(core::PlikUcznia& plik, const std::vector<WpisInfo>& wpisy) {
    std::vector<std::string> lines;
    for (const WpisInfo& w : wpisy)
        lines.push_back(w.nazwa + "=" + w.czas + "=" + w.ile + "= ");
    return plik.zapisz_linie(lines);
}

} // namespace

void wyczysc_powtorki() {
    stan_powtorek = {};
}

namespace {

// A restore reads the backup aside: one that cannot be used changes nothing,
// neither the store nor whether it may be saved.
bool przywroc_z(const std::string& path) {
    StanPowtorek& st = stan_powtorek;
    std::string bytes;
    const os::ReadStatus odczyt = os::read_whole_file(path, bytes);
    auto m = std::make_unique<Magazyn>();
    if (odczyt == os::ReadStatus::ok) rozloz_rekordy(bytes, *m);
    const std::string nazwa = os::path_text(path);
    std::string powod =
        odczyt == os::ReadStatus::missing ? os::pl("Brak pliku ") + nazwa + "."
        : odczyt == os::ReadStatus::failed
            ? os::pl("Nie można odczytać pliku ") + nazwa + "."
        : bytes.empty() ? os::pl("Plik ") + nazwa + os::pl(" jest pusty.")
        : bytes.size() % ROZMIAR_POWTORKI != 0 || obcy(*m) || m->ile_uszkodzonych > 0
            ? os::pl("Plik ") + nazwa + os::pl(" jest uszkodzony.")
            : std::string();
    core::progress_hide();
    // A p.b the login found damaged is kept beside it before the backup
    // replaces the store.
    std::string zachowany;
    if (powod.empty() && !zachowaj_uszkodzone_powtorki(zachowany)) powod = zachowany;
    if (!powod.empty()) {
        core::show_info(powod + os::pl(" Powtórki nie zostały wczytane."));
        return false;
    }
    przyjmij(*m);
    core::show_info(liczba_powtorek(m->przeczytane) + zachowany);
    if (m->ile_bez_pozycji > 0) core::show_info(zgloszenie_bez_pozycji(*m));
    ustawienia.linia[U_ILE_REKORDOW] = m->przeczytane;
    st.plik.zezwol();
    st.kopia_zablokowana = m->ile_bez_pozycji > 0;
    return true;
}

// Every record of `rekordy` stands in `bytes` at a record's place.
bool ma_rekordy(const std::string& bytes, const std::string& rekordy) {
    std::unordered_set<std::string> w_pliku;
    kazdy_rekord(bytes, [&](size_t at) { w_pliku.insert(bytes.substr(at, ROZMIAR_POWTORKI)); });
    bool wszystkie = true;
    kazdy_rekord(rekordy, [&](size_t at) {
        wszystkie = wszystkie && w_pliku.count(rekordy.substr(at, ROZMIAR_POWTORKI)) > 0;
    });
    return wszystkie;
}

// The login's load: the item store it maps to decides first.
bool wczytaj_przy_logowaniu(const std::string& path) {
    StanPowtorek& st = stan_powtorek;
    int& linia52 = ustawienia.linia[U_ILE_REKORDOW];
    st.baza_niepelna = baza_niepelna();
    st.kopia_zablokowana = false;
    std::string bytes;
    auto m = std::make_unique<Magazyn>();
    // Unreadable: reported by the learner file; nothing of the store is
    // written in this session.
    const bool czytelny = st.plik.wczytaj(path, bytes);
    if (czytelny) rozloz_rekordy(bytes, *m);
    przyjmij(*m);
    if (!czytelny) return false;

    if (bytes.size() % ROZMIAR_POWTORKI != 0 || obcy(*m)) {
        // Keep the whole records, but never write this store over the file or
        // a backup: the damaged file may still be repaired from a copy.
        st.plik.uszkodzony();
        core::show_info(os::pl("Plik ") + os::path_text(path) + os::pl(" jest uszkodzony. ") +
                        liczba_powtorek(m->dopasowane) +
                        os::pl(" Powtórki nie będą zapisywane. ") + odtworz_z_kopii());
        return false;
    }
    bool ok = true;
    if (m->ile_uszkodzonych > 0) {
        // Carried as read, so the session can still be saved; the original
        // is kept beside p.b first, and no backup replaces a good one.
        st.kopia_zablokowana = true;
        // A copy kept at an earlier login that holds them all serves again.
        const std::string kopia = st.plik.zachowaj_uszkodzony(
            [&](const std::string& byla) { return ma_rekordy(byla, m->uszkodzone); });
        core::show_info(zgloszenie_uszkodzonych(path, *m) + kopia + " " + odtworz_z_kopii());
        ok = false;
    }
    // An item store that did not load whole was reported: it, not p.b or a
    // course file, is why records find no item, and nothing is written.
    const bool zglos = !st.baza_niepelna;
    if (m->ile_bez_pozycji > 0) {
        st.kopia_zablokowana = true;
        if (zglos) core::show_info(zgloszenie_bez_pozycji(*m));
        ok = false;
    }
    // Every whole record read counts, those kept aside included: the last
    // write of p.b wrote them, and line 52 counted them. A settings file
    // found damaged tells nothing of the last save (its message was shown).
    if (stan_ustawien.uszkodzony || linia52 <= m->przeczytane) {
        linia52 = m->przeczytane;
        return ok;
    }
    st.kopia_zablokowana = true;
    if (zglos && m->ile_uszkodzonych == 0)
        core::show_info(liczba_powtorek(m->przeczytane) +
                        os::pl(" Uszkodzone pliki mozna odtworzyć funkcją Ustawienia/Wczytaj "
                               "powtórki z kopii."));
    return false;
}

} // namespace

bool wczytaj_powtorki_z(const std::string& file, bool raport) {
    core::progress_show(os::pl("Czytam powtórki..."), 15);
    const std::string path = w_folderze_usera(file);
    return raport ? przywroc_z(path) : wczytaj_przy_logowaniu(path);
}

bool wczytaj_powtorki() {
    return wczytaj_powtorki_z("p.b", false);
}

bool wczytaj_powtorki_z_kopii(const std::string& file) {
    return wczytaj_powtorki_z(file, true);
}

bool zapisz_powtorki_do(const std::string& file, bool* plik_zapisany) {
    if (plik_zapisany) *plik_zapisany = false;
    if (zapis_powtorek_zablokowany()) {
        zglos_odrzucony_zapis(file);
        return false;
    }
    core::progress_show(os::pl("Zapisuję powtórki..."), 1);
    ile_powtorek = std::clamp(baza.ile_slow, 0, MAX_POWTOREK);

    std::string bytes;
    bytes.reserve(static_cast<size_t>(ile_powtorek) * ROZMIAR_POWTORKI +
                  stan_powtorek.bez_pozycji.size() + stan_powtorek.uszkodzone.size());
    unsigned char rec[ROZMIAR_POWTORKI];
    int zapisane = 0;
    for (int i = 1; i <= ile_powtorek; ++i) {
        if (i % 500 == 0) core::progress_position(procent(i, ile_powtorek));
        if (tab_powtorek[i].id <= 0) continue;
        w_postaci_pliku(i, rec);
        bytes.append(reinterpret_cast<const char*>(rec), ROZMIAR_POWTORKI);
        ++zapisane;
    }
    // The records set aside go back as they were read.
    const std::string& reszta = stan_powtorek.bez_pozycji;
    kazdy_rekord(reszta, [&](size_t at) {
        if (znajdz_slowko(id_rekordu(reszta, at)) >= 1)
            return; // the item is back and its record was written above
        bytes.append(reszta, at, ROZMIAR_POWTORKI);
        ++zapisane;
    });
    // Damaged records too, whatever their ID: a restore may still repair them.
    bytes += stan_powtorek.uszkodzone;
    zapisane += static_cast<int>(stan_powtorek.uszkodzone.size() / ROZMIAR_POWTORKI);

    // The progress window goes before any message of the write or of p.i.
    core::progress_position(100);
    core::progress_hide();
    const std::string path = w_folderze_usera(file);
    if (!stan_powtorek.plik.zapisz_do(path, bytes)) return false;
    if (plik_zapisany) *plik_zapisany = true;
    ustawienia.linia[U_ILE_REKORDOW] = zapisane;
    // The next login compares what it reads with line 52: it must count this
    // write of p.b, even when the program ends without its close.
    if (path == w_folderze_usera("p.b")) zapisz_plik_ustawien();
    // p.i lists the record files only.
    return !plik_powtorek(file) || zapisz_info_powtorek(file, zapisane);
}

bool zapisz_powtorki(bool* plik_zapisany) {
    return zapisz_powtorki_do("p.b", plik_zapisany);
}

std::string plik_kopii_powtorek(int licznik) {
    if (licznik % 10 == 0) return "p_kopia_10.b";
    if (licznik % 5 == 0) return "p_kopia_5.b";
    return "p_kopia.b";
}

bool kopia_powtorek() {
    // A store that loaded short or damaged must not replace a good copy.
    if (zapis_powtorek_zablokowany() || stan_powtorek.kopia_zablokowana) return false;
    return zapisz_powtorki_do(plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]));
}

bool zapisz_info_powtorek(const std::string& file, int count) {
    // Rewriting p.i from nothing would lose the lines of the other files.
    core::PlikUcznia plik;
    std::vector<WpisInfo> wpisy;
    if (!czytaj_info(plik, wpisy)) return false;

    auto it = std::find_if(wpisy.begin(), wpisy.end(),
                           [&](const WpisInfo& w) { return w.nazwa == file; });
    if (it == wpisy.end()) it = wpisy.insert(wpisy.end(), WpisInfo{file, "", ""});
    it->czas = os::format_date_time(os::now());
    it->ile = IntToStr(count);
    size_t biezacy = static_cast<size_t>(it - wpisy.begin());

    // Over the limit the oldest entries go; the one just written stays (by its
    // place: a damaged p.i may repeat its name).
    while (wpisy.size() > MAX_INFO_POWTOREK) {
        size_t najstarszy = wpisy.size();
        for (size_t w = 0; w < wpisy.size(); ++w)
            if (w != biezacy && (najstarszy == wpisy.size() ||
                                 czas_wpisu(wpisy[w]) < czas_wpisu(wpisy[najstarszy])))
                najstarszy = w;
        wpisy.erase(wpisy.begin() + static_cast<std::ptrdiff_t>(najstarszy));
        if (najstarszy < biezacy) --biezacy;
    }
    return zapisz_info(plik, wpisy);
}

bool uzgodnij_info_powtorek() {
    core::PlikUcznia plik;
    std::vector<WpisInfo> wpisy;
    bool zmiana = false;
    if (!czytaj_info(plik, wpisy, &zmiana)) return false;
    for (const std::string nazwa : PLIKI_POWTOREK) {
        const std::string path = sciezka_usera + nazwa;
        // Its records counted as read: the size a file reports is not what it holds
        // when it cannot be read.
        std::string bytes;
        if (os::read_whole_file(path, bytes) != os::ReadStatus::ok) continue;
        const long long rozmiar = static_cast<long long>(bytes.size());
        const long long mtime = os::file_mtime(path);
        if (mtime < 0 || rozmiar % ROZMIAR_POWTORKI != 0) continue;
        const std::string ile = IntToStr(rozmiar / ROZMIAR_POWTORKI);
        // Whole seconds, as p.i holds them.
        const double zmieniony = std::floor(os::serial_of_unix_time(mtime) * 86400.0) / 86400.0;
        auto it = std::find_if(wpisy.begin(), wpisy.end(),
                               [&](const WpisInfo& w) { return w.nazwa == nazwa; });
        if (it == wpisy.end()) {
            if (wpisy.size() >= MAX_INFO_POWTOREK) continue;
            it = wpisy.insert(wpisy.end(), WpisInfo{nazwa, "", ""});
        } else if (it->ile == ile && czas_wpisu(*it) + 0.5 / 86400.0 >= zmieniony) {
            continue;
        }
        it->czas = os::format_date_time(zmieniony);
        it->ile = ile;
        zmiana = true;
    }
    return !zmiana || zapisz_info(plik, wpisy);
}

bool zapis_powtorek_zablokowany() {
    return !stan_powtorek.plik.zapis_dozwolony() || stan_powtorek.baza_niepelna;
}
bool kopia_powtorek_zablokowana() {
    return stan_powtorek.kopia_zablokowana;
}
void zezwol_na_zapis_powtorek() {
    stan_powtorek.plik.zezwol();
    stan_powtorek.kopia_zablokowana = false;
}

bool zachowaj_uszkodzone_powtorki(std::string& zdanie) {
    zdanie.clear();
    core::PlikUcznia& plik = stan_powtorek.plik;
    // The file the login loaded and blocked, when that is p.b and it is
    // still there; an incomplete item store keeps every write refused anyway.
    const std::string pb = w_folderze_usera("p.b");
    if (plik.stan() != core::PlikUcznia::Stan::zly || stan_powtorek.baza_niepelna ||
        plik.sciezka() != pb || !os::entry_exists(pb))
        return true;
    zdanie = plik.zachowaj_uszkodzony();
    if (plik.zapis_dozwolony()) return true;
    zdanie = os::pl("Nie można zachować kopii uszkodzonego pliku ") + os::path_text(pb) +
             os::pl(". Plik pozostanie bez zmian.");
    return false;
}

std::vector<int32_t> id_odlozonych_powtorek() {
    std::vector<int32_t> ids;
    for (const std::string* b : {&stan_powtorek.bez_pozycji, &stan_powtorek.uszkodzone})
        kazdy_rekord(*b, [&](size_t at) { ids.push_back(id_rekordu(*b, at)); });
    return ids;
}

std::vector<int32_t> id_slow_usera_w_plikach_powtorek() {
    std::vector<int32_t> ids;
    for (const std::string& nr : os::numbered_folders(sciezka_programu))
        for (const char* nazwa : PLIKI_POWTOREK) {
            std::string b;
            if (os::read_whole_file(sciezka_programu + nr + "/" + nazwa, b) != os::ReadStatus::ok)
                continue;
            kazdy_rekord(b, [&](size_t at) {
                if (const int32_t id = id_rekordu(b, at); id_slowa_usera(id)) ids.push_back(id);
            });
        }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool odloz_powtorke(int i) {
    if (i < 1 || i > MAX_POWTOREK) return false;
    const bool byla = tab_powtorek[i].id > 0;
    if (byla) {
        unsigned char rec[ROZMIAR_POWTORKI];
        w_postaci_pliku(i, rec);
        stan_powtorek.bez_pozycji.append(reinterpret_cast<const char*>(rec), ROZMIAR_POWTORKI);
    }
    tab_powtorek[i] = TPowtorka{};
    flagi_powtorek[i] = {};
    return byla;
}

bool usun_odlozone(const std::vector<int32_t>& ids) {
    std::string& b = stan_powtorek.bez_pozycji;
    std::string zostaja;
    zostaja.reserve(b.size());
    kazdy_rekord(b, [&](size_t at) {
        if (std::find(ids.begin(), ids.end(), id_rekordu(b, at)) == ids.end())
            zostaja.append(b, at, ROZMIAR_POWTORKI);
    });
    const bool zmiana = zostaja.size() != b.size();
    b = std::move(zostaja);
    return zmiana;
}

bool powtorka_na_dzis(int i, double dzis) {
    if (i < 1 || i > MAX_POWTOREK) return false;
    const TPowtorka& r = tab_powtorek[i];
    return r.id > 0 && r.kosz == 0 && r.data_ostatnia + r.interwal <= dzis;
}

int ile_na_dzis() {
    const double dzis = os::today();
    const int ile = std::min(ile_powtorek, MAX_POWTOREK);
    int n = 0;
    for (int i = 1; i <= ile; ++i)
        if (powtorka_na_dzis(i, dzis)) ++n;
    return n;
}

void zablokuj_zapis_powtorek() {
    stan_powtorek.plik.uszkodzony();
    stan_powtorek.kopia_zablokowana = true;
    stan_powtorek.baza_niepelna = true;
}
