/*
 * Sends lines of text to the default printer, or, when there is no default printer, paints them
 * into an in-memory PDF and writes that PDF to a file in one atomic replace. paint_lines lays out
 * the pages for both kinds of device, and print_text chooses the device by whether default_printer
 * gives a name. default_printer and pdf_folder each check a process-wide override (a
 * function-local static that the setters fill) before they ask the system. new_pdf_file builds a
 * numbered path in pdf_folder that a caller can pass as pdf_path.
 */
#include "platform/ui/printer.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"

namespace ui {

namespace {

// An empty function means the system's default printer is asked.
std::function<std::string()>& lookup_hook() {
    static std::function<std::string()> f;
    return f;
}

// An empty string means no override is set.
std::string& folder_override() {
    static std::string folder;
    return folder;
}

// A file name made from a title: no folder separators or control
// characters, "wydruk" when nothing is left.
std::string file_stem(const std::string& title) {
    std::string s;
    for (char c : title)
        s += (static_cast<unsigned char>(c) < ' ' || c == '/' || c == '\\') ? '_' : c;
    while (!s.empty() && (s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    while (!s.empty() && (s.front() == ' ' || s.front() == '.'))
        s.erase(s.begin());
    if (s.empty()) return "wydruk";
    // At most 64 bytes, not cutting a UTF-8 letter in two.
    size_t cut = std::min<size_t>(s.size(), 64);
    // Steps back off continuation bytes (10xxxxxx). For example, with a two-byte letter at bytes
    // 63–64, s[64] is a continuation byte, so cut becomes 63 and the whole letter is dropped.
    while (cut < s.size() && cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;
    return s.substr(0, cut);
}

// Paints the lines page by page; false when the device would not start or
// a new page could not be begun.
bool paint_lines(QPagedPaintDevice& device, const std::vector<std::string>& lines,
                 std::string& why) {
    device.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device)) {
        why = "nie można rozpocząć wydruku";
        return false;
    }
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    p.setFont(font);
    const QFontMetrics fm(font, &device);
    const int line_height = fm.lineSpacing();
    // y is a baseline, starting at the ascent so that the first line's top sits at the top of the
    // page.
    const int page_height = p.viewport().height();
    int y = fm.ascent();
    for (const std::string& line : lines) {
        // The check comes before drawing, so a baseline exactly at page_height still goes on the
        // current page.
        if (y > page_height && !device.newPage()) {
            why = "nie można rozpocząć nowej strony";
            // The painter is ended before returning, so the device is not left mid-document.
            p.end();
            return false;
        }
        if (y > page_height) y = fm.ascent();
        p.drawText(0, y, QString::fromStdString(line));
        y += line_height;
    }
    if (!p.end()) {
        why = "nie można zakończyć wydruku";
        return false;
    }
    return true;
}

} // namespace

void set_default_printer_lookup(std::function<std::string()> lookup) {
    lookup_hook() = std::move(lookup);
}

std::string default_printer() {
    // A set hook wins even when it returns "", which sends the print to PDF.
    if (lookup_hook()) return lookup_hook()();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? std::string() : info.printerName().toStdString();
}

void set_pdf_folder(std::string folder) {
    folder_override() = std::move(folder);
}

std::string pdf_folder() {
    if (!folder_override().empty()) return folder_override();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is empty or does not exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return folder.toStdString();
}

std::string new_pdf_file(const std::string& title) {
    // Put together as bytes: a folder whose name is not UTF-8 stays that folder.
    std::string folder = pdf_folder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const std::string stem = file_stem(title);
    const auto taken = [](const std::string& path) {
        std::error_code ec;
        // symlink_status counts a dangling link as taken, and so is any error other than not
        // found.
        return std::filesystem::symlink_status(path, ec).type() !=
               std::filesystem::file_type::not_found;
    };
    std::string path = folder + stem + ".pdf";
    // For example, when "a.pdf" and "a (2).pdf" exist, the result is "a (3).pdf". After n reaches
    // 1000, the last path is returned without a further check.
    for (int n = 2; taken(path) && n < 1000; ++n)
        path = folder + stem + " (" + std::to_string(n) + ").pdf";
    return path;
}

PrintResult print_text(const std::vector<std::string>& lines, const std::string& title,
                       const std::string& pdf_path) {
    PrintResult r;
    const std::string name = default_printer();
    if (!name.empty()) {
        QPrinter printer(QPrinterInfo::printerInfo(QString::fromStdString(name)),
                         QPrinter::HighResolution);
        printer.setDocName(QString::fromStdString(title));
        // where is set before the validity check, so a failure still names the printer.
        r.where = name;
        if (!printer.isValid()) {
            r.why = "drukarka " + name + " jest niedostępna";
            return r;
        }
        if (!paint_lines(printer, lines, r.why)) return r;
        r.kind = PrintResult::Kind::printer;
        return r;
    }

    // The PDF is painted into memory first, so a painting failure writes no file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QString::fromStdString(title));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        if (!paint_lines(pdf, lines, r.why)) return r;
    }
    const QByteArray& bytes = buffer.data();
    // Set before the write, so a failed write still reports the path.
    r.where = pdf_path;
    if (!os::atomic_replace(pdf_path, std::string_view(bytes.constData(), size_t(bytes.size())))) {
        // The path as the programs show it, so a name that is not UTF-8 reads the same here.
        r.why = "nie można zapisać pliku " + os::cp1250_to_utf8(os::path_text(pdf_path));
        return r;
    }
    r.kind = PrintResult::Kind::pdf;
    return r;
}

} // namespace ui
