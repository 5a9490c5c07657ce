// The statistics file on any bytes as the rows of the data set's file. The
// bytes after the last whole row choose the run to record: result, exercise
// type, direction and finished flag, and which loaded row names the exercise.
// A load that reports nothing took every row, and each row is one the seeding
// or a run writes; one that reports damage kept the original beside the file
// and goes on with the rows it took. The run is recorded and the file written
// back; read again, what the program wrote loads whole without a word.
#include <algorithm>

#include "core/statistics.h"
#include "fuzz/fuzz_support.h"
#include "platform/os/read_file.h"

namespace {

// What the writers put in a row: a name of no control byte whose characters
// 2-3 are the section and 5 the category digit, kind 82 for a name beginning
// with "2" and 80 or 81 for another, no run in a seed row, a run row run at
// least once, direction 0, a date up to the end of 9999-12-31.
bool as_written(const TCwInfo& r) {
    const std::string& n = r.nazwa;
    auto control = [](char c) { return static_cast<unsigned char>(c) < 32; };
    if (n.empty() || std::any_of(n.begin(), n.end(), control)) return false;
    const int digit = n.size() < 5 ? 0 : n[4] - '0';
    if (digit < 0 || digit > 9 || r.kategoria != digit || r.dzial != n.substr(1, 2)) return false;
    const bool own = n[0] == '2';
    const bool seed = r.rodzaj == (own ? 82 : 80) || (!own && r.rodzaj == 81);
    const bool run = r.rodzaj >= 1 && r.rodzaj <= 14 && r.uruchomienia >= 1 && r.wynik <= 100 &&
                     r.ukonczone <= 1;
    const bool unrun = r.uruchomienia == 0 && r.wynik == 0 && r.ukonczone == 0;
    return (seed ? unrun : run) && r.kierunek == 0 && r.data >= 0 && r.data < 2958466.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_start();
    int messages = 0;
    core::ui().info = [&](const std::string&) { ++messages; };
    const std::string input = fuzz::as_text(data, size);
    fuzz::write_file(plik_statystyk(), input);
    fuzz::check(czytaj_statystyki()); // the copy of a damaged file can be made here
    const int rows = static_cast<int>(size / TCwInfo::ROZMIAR);
    fuzz::check(ile_cw_info <= std::min(rows, max_cw_info));
    if (messages == 0) {
        fuzz::check(size % TCwInfo::ROZMIAR == 0 && ile_cw_info == rows);
        for (int i = 1; i <= ile_cw_info; ++i)
            fuzz::check(as_written(tab_cw_info[i]));
    } else {
        std::string kept;
        fuzz::check(os::read_file(plik_statystyk() + ".uszkodzony", kept) && kept == input);
    }

    const size_t tail = size - size % TCwInfo::ROZMIAR;
    auto param = [&](size_t k) { return tail + k < size ? data[tail + k] : 0; };
    const int result = static_cast<int8_t>(param(0)) * 2;
    const int kind = param(1);
    const int direction = param(2);
    const bool finished = param(3) & 1;
    std::string name = ile_cw_info > 0 ? tab_cw_info[1 + param(4) % ile_cw_info].nazwa : "x";
    if (param(3) & 2) name = " " + name + " "; // names are matched trimmed

    (void)zapisz_wynik(result, name, kind, direction, finished);
    fuzz::check(ile_cw_info <= max_cw_info);
    (void)opis_statystyki(name);
    int kept_rows = 0;
    for (int i = 1; i <= ile_cw_info; ++i)
        kept_rows += tab_cw_info[i].nazwa.empty() ? 0 : 1;
    fuzz::check(zapisz_statystyki());

    messages = 0;
    fuzz::check(czytaj_statystyki() && messages == 0 && ile_cw_info == kept_rows);
    return 0;
}
