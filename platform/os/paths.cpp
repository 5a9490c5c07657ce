/*
 * Turns the paths the programs build into real POSIX paths and runs file operations on the result.
 * These paths may be relative, use backslashes, differ in letter case from the disc or hold
 * Windows-1250 bytes. resolve() makes a path absolute against program_folder() and, when the exact
 * name is absent, rebuilds it one component at a time through find_entry: first the name as given,
 * then its UTF-8 form, then a scan comparing case-folded characters. Every operation below
 * resolves its path first. The program folder is shared state under a mutex: either an override or
 * the executable's folder, cached on first use.
 */
#include "platform/os/paths.h"

#include "platform/os/codepage.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

namespace {

// Guards both folder strings below; program_folder() reads them and set_program_folder() writes
// the override only while holding it.
std::mutex g_folder_mutex;
// Set by set_program_folder(), already ending in "/"; empty means the executable's folder is used.
std::string g_folder_override;
// Cache of exe_folder(), filled by the first program_folder() call made without an override.
std::string g_exe_folder;

std::string exe_folder() {
    std::string buf(4096, '\0');
    // readlink writes no terminating zero, so its returned count sets the length; a failure or an
    // empty result falls back to the root.
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n <= 0) return "/";
    buf.resize(static_cast<size_t>(n));
    size_t slash = buf.rfind('/');
    // Keeps the trailing slash: "/opt/app/bin/prog" gives "/opt/app/bin/".
    return slash == std::string::npos ? std::string("/") : buf.substr(0, slash + 1);
}

// lstat, not stat: a dangling symbolic link still counts as an existing name, which entry_exists
// relies on.
bool name_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string as_utf8(const std::string& name) {
    // Bytes that are not valid UTF-8 are read as Windows-1250, so such names can be compared with
    // the UTF-8 names on disk.
    return is_valid_utf8(name) ? name : cp1250_to_utf8(name);
}

// A name as a list of characters (UTF-8 sequences), each folded to lower case
// where Windows-1250 knows its case. The name must be valid UTF-8.
std::vector<std::string> fold_chars(const std::string& utf8) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        // Length comes from the lead byte alone; a stray continuation byte would count as a
        // four-byte lead, which is why the input must already be valid.
        size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        std::string ch = utf8.substr(i, len);
        i += len;
        // ASCII is folded with tolower directly.
        if (len == 1) {
            ch[0] = static_cast<char>(std::tolower(b));
        } else {
            // Other characters go through Windows-1250 and back: a letter it knows, such as an
            // accented capital, returns in its lower-case UTF-8 form. A character it cannot map
            // yields "?" and is kept unchanged.
            std::string byte = utf8_to_cp1250(ch);
            if (byte != "?") ch = cp1250_to_utf8(lower_1250(byte));
        }
        out.push_back(std::move(ch));
    }
    return out;
}

// '*' any run of characters, '?' one character.
bool glob_match(const std::vector<std::string>& pat, size_t p, const std::vector<std::string>& s,
                size_t i) {
    while (p < pat.size()) {
        // A star tries every split of the rest of the name, shortest first; the recursion repeats
        // for each further star, so cost grows with the number of stars.
        if (pat[p] == "*") {
            for (size_t k = i; k <= s.size(); ++k)
                if (glob_match(pat, p + 1, s, k)) return true;
            return false;
        }
        if (i >= s.size()) return false;
        if (pat[p] != "?" && pat[p] != s[i]) return false;
        ++p, ++i;
    }
    // Pattern used up: a match only if the name is used up too, so "a?" does not match "abc".
    return i == s.size();
}

template <typename F> void for_each_entry(const std::string& folder, F f) {
    // An empty folder string opens the root; a folder that cannot be opened yields no entries and
    // no error.
    DIR* d = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The callback returns true to stop the scan; the directory is closed either way.
        if (f(name)) break;
    }
    ::closedir(d);
}

// The name under `folder` (ending in "/") that `name` stands for, or "".
std::string find_entry(const std::string& folder, const std::string& name) {
    // Cheapest first: the name as given, then its UTF-8 form, and only then a scan of the whole
    // folder. `folder` must end in "/".
    if (name_exists(folder + name)) return name;
    std::string utf8 = as_utf8(name);
    if (utf8 != name && name_exists(folder + utf8)) return utf8;
    // Not found as given, and the folded scan below skips them, so they stay unresolved.
    if (name == "." || name == "..") return "";
    const std::vector<std::string> key = fold_chars(utf8);
    std::string found;
    // Whole folded character lists are compared, so "MENU.BMP" finds "menu.bmp"; when several
    // entries fold alike, the first one the file system lists wins.
    for_each_entry(folder, [&](const std::string& entry) {
        if (fold_chars(as_utf8(entry)) != key) return false;
        found = entry;
        return true;
    });
    return found;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    // Every byte up to and including space counts as blank, so tabs, CR and LF are trimmed too.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string slashes(std::string s) {
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::string absolute(const std::string& path) {
    std::string p = slashes(path);
    // Relative paths hang off program_folder(), which ends in "/": with "/opt/v/" as program
    // folder, "gfx_s\\a.bmp" becomes "/opt/v/gfx_s/a.bmp".
    return !p.empty() && p[0] == '/' ? p : program_folder() + p;
}

bool stat_path(const std::string& path, struct stat& st) {
    // stat follows links, so a link counts as what it points to; the path is resolved first like
    // every other access.
    return ::stat(resolve(path).c_str(), &st) == 0;
}

} // namespace

std::string program_folder() {
    std::lock_guard<std::mutex> lock(g_folder_mutex);
    // An override wins; otherwise the executable's folder is computed once and then served from
    // the cache.
    if (!g_folder_override.empty()) return g_folder_override;
    if (g_exe_folder.empty()) g_exe_folder = exe_folder();
    return g_exe_folder;
}

void set_program_folder(const std::string& folder) {
    // Normalised before the lock is taken; an empty folder stays empty and so clears the override.
    std::string f = with_slash(slashes(folder));
    std::lock_guard<std::mutex> lock(g_folder_mutex);
    g_folder_override = f;
}

std::string resolve(const std::string& path) {
    const std::string p = absolute(path);
    // An existing exact path is returned untouched, with no lookup of its parts and no merging of
    // doubled slashes.
    if (name_exists(p)) return p;

    std::string out = "/";
    bool missing = false;
    size_t pos = 1;
    // Walks the components after the leading slash. `out` ends in "/" each time find_entry sees
    // it; empty components from "//" are skipped, and a trailing slash of the input is kept.
    while (pos <= p.size()) {
        size_t end = p.find('/', pos);
        if (end == std::string::npos) end = p.size();
        std::string comp = p.substr(pos, end - pos);
        pos = end + 1;
        if (comp.empty()) continue;
        // Once a component is missing, nothing below it can exist, so the rest keep their
        // spelling, converted to UTF-8, and a later write creates exactly those names:
        // "/data/NEW/x.txt" with no match for NEW comes back as given.
        std::string found = missing ? std::string() : find_entry(out, comp);
        if (found.empty()) {
            missing = true;
            found = as_utf8(comp);
        }
        out += found;
        if (end < p.size()) out += '/';
    }
    return out;
}

bool file_exists(const std::string& path) {
    struct stat st;
    return stat_path(path, st) && S_ISREG(st.st_mode);
}

bool entry_exists(const std::string& path) {
    return name_exists(resolve(path));
}

bool folder_exists(const std::string& path) {
    struct stat st;
    return stat_path(path, st) && S_ISDIR(st.st_mode);
}

bool make_folder(const std::string& path) {
    const std::string p = resolve(path);
    // mkdir runs for each prefix ending before a slash and for the whole path: "/a/b" tries "/a",
    // then "/a/b". EEXIST is tolerated even when the name is a file, so the final folder_exists
    // check decides the result.
    for (size_t pos = 1; pos <= p.size(); ++pos) {
        if (pos < p.size() && p[pos] != '/') continue;
        std::string prefix = p.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return folder_exists(p);
}

bool remove_file(const std::string& path) {
    return ::unlink(resolve(path).c_str()) == 0;
}

bool move_file(const std::string& from, const std::string& to) {
    return ::rename(resolve(from).c_str(), resolve(to).c_str()) == 0;
}

long long file_size(const std::string& path) {
    struct stat st;
    // A folder or any other non-regular entry also gives -1.
    if (!stat_path(path, st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

long long file_mtime(const std::string& path) {
    struct stat st;
    if (!stat_path(path, st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_mtime);
}

std::string with_slash(const std::string& folder) {
    // A trailing backslash already counts as a separator.
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder;
    return folder + "/";
}

std::vector<std::string> list_files(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> out;
    const std::string dir = with_slash(resolve(folder));
    // Pattern and names are folded the same way, so "*.BMP" matches "menu.bmp".
    const std::vector<std::string> pat = fold_chars(as_utf8(pattern));
    for_each_entry(dir, [&](const std::string& entry) {
        struct stat st;
        std::string full = dir + entry;
        // stat follows links, so a link to a regular file is listed, while folders and broken
        // links are not.
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            glob_match(pat, 0, fold_chars(as_utf8(entry)), 0))
            out.push_back(full);
        return false;
    });
    return out;
}

std::vector<std::string> numbered_folders(const std::string& folder) {
    std::vector<std::string> out;
    // Without this check an empty folder would resolve to the program folder itself.
    if (folder.empty()) return out;
    const std::string dir = with_slash(resolve(folder));
    for_each_entry(dir, [&](const std::string& entry) {
        struct stat st;
        // One to nine digits, so any listed name fits in a 32-bit int; leading zeros such as
        // "0012" are accepted as they are.
        if (!entry.empty() && entry.size() <= 9 &&
            entry.find_first_not_of("0123456789") == std::string::npos &&
            ::stat((dir + entry).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            out.push_back(entry);
        return false;
    });
    return out;
}

std::string disc_root_from(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return "";
    unsigned char letter = static_cast<unsigned char>(t[0]);
    if (t.size() >= 2 && t[1] == ':' && std::isalpha(letter)) {
        // A drive letter: its folder comes from the drive table in the
        // environment; anything after "D:\" lies below that folder.
        std::string var = "VOKARIN_DRIVE_";
        // "d:\\cd" reads VOKARIN_DRIVE_D; with it set to "/media/disc", the result is
        // "/media/disc/cd/".
        var += static_cast<char>(std::toupper(letter));
        const char* value = std::getenv(var.c_str());
        // An unset or empty variable gives "", the same as an empty text.
        if (!value || !*value) return "";
        std::string rest = slashes(t.substr(2));
        // Leading slashes go so that the rest joins below the drive's folder instead of replacing
        // it.
        while (!rest.empty() && rest[0] == '/')
            rest.erase(0, 1);
        return with_slash(with_slash(absolute(value)) + rest);
    }
    // Any other text is a folder, made absolute against the program folder and always ending in
    // "/".
    return with_slash(absolute(t));
}

} // namespace os
