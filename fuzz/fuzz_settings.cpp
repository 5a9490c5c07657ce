// The settings file on any bytes. A load that reports nothing read no line
// holding a NUL (a line end NUL bytes covered would pass the next line's value
// on) and holds values the writer writes; one that reports damage says so in
// the flag the repetition store's check reads and kept the original beside
// the file. Whatever was read, written back and read again gives the same
// settings (the run counter one up, the multiplier to two decimals), without
// a word.
#include <climits>
#include <cmath>

#include "core/errors.h"
#include "core/settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/os/line_file.h"
#include "platform/os/read_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_start();
    const std::string input = fuzz::as_text(data, size);
    fuzz::write_file(plik_ustawien(), input);
    bool reported = false;
    try {
        czytaj_ustawienia();
    } catch (const core::RunTimeError&) {
        reported = true; // a bad line keeps its default; the rest was read
    }
    fuzz::check(reported == stan_ustawien.uszkodzony);
    const TUstawienia first = ustawienia;
    fuzz::check(first.mnoznik >= 1.0 && first.mnoznik <= 4.0);
    fuzz::check(first.linia[U_ILE_REKORDOW] >= 0);
    for (int n : {17, 35, 36, 41, 42, 43, 44, 45, 46, 47, 48, 50, 54})
        fuzz::check(first.linia[n] == 0 || first.linia[n] == 1);
    const std::vector<std::string> lines = os::split_lines(input);
    if (!reported) {
        for (size_t n = 0; n < lines.size() && n < LINII_USTAWIEN; ++n)
            fuzz::check(lines[n].find('\0') == std::string::npos);
    } else {
        std::string kept;
        fuzz::check(os::read_file(plik_ustawien() + ".uszkodzony", kept) && kept == input);
    }

    fuzz::check(zapisz_ustawienia());
    czytaj_ustawienia(); // our own file: must not throw
    fuzz::check(!stan_ustawien.uszkodzony);
    for (int n = 1; n <= LINII_USTAWIEN; ++n) {
        if (n == 39 || n == 40) continue;
        const int expected =
            n == 51 ? (first.linia[51] == INT_MAX ? INT_MAX : first.linia[51] + 1) : first.linia[n];
        fuzz::check(ustawienia.linia[n] == expected);
    }
    fuzz::check(std::fabs(ustawienia.mnoznik - first.mnoznik) <= 0.0051);
    return 0;
}
