/*
 * Keeps each learner folder's hand-off file: appending sent IDs, taking the file away by renaming
 * it to a private name, and merging that private file back. Every step that rewrites or renames a
 * file takes an os::FileLock on slow.lock, held until the function returns. scal is the one merge
 * step and runs only under that lock. Deleting the private file and collecting IDs take no lock.
 */
#include "core/hand_off.h"

#include "core/errors.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/file_lock.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"

namespace {

// How long a lock is waited for; when it is not had by then, the caller returns false or an empty
// path.
constexpr int czekanie_na_blokade_ms = 10000;

std::string plik_blokady(const std::string& folder) {
    return folder + "slow.lock";
}

// Under the lock: the private file back into slow.txt. Its IDs come first
// (they were sent earlier), then those of a slow.txt made meanwhile.
bool scal(const std::string& folder) {
    const std::string przejety = plik_slow_przejety(folder);
    const std::string slow = plik_slow(folder);
    // No private file means nothing to merge; with no slow.txt, the rename alone restores it,
    // header included.
    if (!os::file_exists(przejety)) return true;
    if (!os::file_exists(slow)) return os::move_file(przejety, slow);

    std::vector<std::string> stare, nowe;
    // A failed read rewrites nothing, so both files stay as they were.
    if (os::read_lines(przejety, stare) != os::ReadStatus::ok ||
        os::read_lines(slow, nowe) != os::ReadStatus::ok)
        return false;
    // The private file's header (a standard one when it has none), its IDs,
    // then the IDs of the new file.
    std::vector<std::string> razem = stare.size() >= NAGLOWEK_SLOW
                                         ? std::vector<std::string>(stare.begin(), stare.begin() + NAGLOWEK_SLOW)
                                         : naglowek_slow();
    // Each file's first ten lines are skipped as header, so the new file's header is dropped; a
    // file of ten lines or fewer adds no IDs.
    for (const auto* plik : {&stare, &nowe})
        for (size_t n = NAGLOWEK_SLOW; n < plik->size(); ++n)
            razem.push_back((*plik)[n]);
    if (!os::write_lines(slow, razem)) return false;
    // The private file goes only after the write succeeded; a failed write leaves it for the next
    // merge.
    os::remove_file(przejety);
    return true;
}

} // namespace

std::string plik_slow(const std::string& folder) {
    return folder + "slow.txt";
}

std::string plik_slow_przejety(const std::string& folder) {
    return folder + "slow_przejete.txt";
}

bool zglos_nieczytelne_slowa(const std::string& folder, const std::string& skutek) {
    const std::string slow = plik_slow(folder);
    // Reports only an entry that exists and is not a file; a missing slow.txt gives false with no
    // message.
    if (!os::entry_exists(slow) || os::file_exists(slow)) return false;
    core::show_info(core::blad_odczytu(slow).what() + skutek);
    return true;
}

std::vector<std::string> naglowek_slow() {
    std::vector<std::string> lines(NAGLOWEK_SLOW);
    lines[0] = "Tavolent 2001 S";
    lines[1] = os::pl("Słówka ze słownika...");
    return lines;
}

bool dopisz_slowo(const std::string& folder, int id) {
    os::FileLock blokada(plik_blokady(folder), czekanie_na_blokade_ms);
    if (!blokada.held()) return false;
    const std::string slow = plik_slow(folder);
    std::vector<std::string> lines;
    // A missing or empty file first gets the header: the first ID sent, say 40123, gives ten
    // header lines and then "40123".
    if (os::file_size(slow) <= 0) lines = naglowek_slow();
    if (id >= 1) lines.push_back(IntToStr(id));
    return os::append_lines(slow, lines);
}

bool odzyskaj_slowa(const std::string& folder) {
    // Checked before locking, so a start with nothing left behind never waits for the lock.
    if (!os::file_exists(plik_slow_przejety(folder))) return true;
    os::FileLock blokada(plik_blokady(folder), czekanie_na_blokade_ms);
    return blokada.held() && scal(folder);
}

std::string przejmij_slowa(const std::string& folder) {
    os::FileLock blokada(plik_blokady(folder), czekanie_na_blokade_ms);
    // The merge first clears the private name, so the rename does not land on an earlier private
    // file.
    if (!blokada.held() || !scal(folder)) return {};
    if (!os::file_exists(plik_slow(folder))) return {};
    if (!os::move_file(plik_slow(folder), plik_slow_przejety(folder))) return {};
    return plik_slow_przejety(folder);
}

bool oddaj_slowa(const std::string& folder) {
    os::FileLock blokada(plik_blokady(folder), czekanie_na_blokade_ms);
    return blokada.held() && scal(folder);
}

void usun_przejete_slowa(const std::string& folder) {
    os::remove_file(plik_slow_przejety(folder));
}

std::vector<int32_t> id_w_plikach_slow(const std::string& folder_programu) {
    std::vector<int32_t> ids;
    for (const std::string& nr : os::numbered_folders(folder_programu)) {
        const std::string folder = folder_programu + nr + "/";
        for (const std::string& plik : {plik_slow(folder), plik_slow_przejety(folder)}) {
            std::vector<std::string> lines;
            if (os::read_lines(plik, lines) != os::ReadStatus::ok) continue;
            // Every line: a header line end lost puts an ID among the header.
            for (const std::string& l : lines)
                if (const int id = StrToIntDef(Trim(l), 0); id >= 1) ids.push_back(id);
        }
    }
    return ids;
}

bool oddaj_reszte_slow(const std::string& folder, const std::vector<int>& ids) {
    // Nothing to give back: the private file is deleted, without the lock.
    if (ids.empty()) {
        usun_przejete_slowa(folder);
        return true;
    }
    os::FileLock blokada(plik_blokady(folder), czekanie_na_blokade_ms);
    if (!blokada.held()) return false;
    std::vector<std::string> lines = naglowek_slow();
    for (int id : ids)
        lines.push_back(IntToStr(id));
    // The private file is replaced by these IDs under a new header and then merged, so they come
    // before any IDs sent meanwhile.
    return os::write_lines(plik_slow_przejety(folder), lines) && scal(folder);
}
