/*
 * Shows a page, plain text or picture in a Qt widget: a TSectionList holds and lays out the
 * document, and a child TPaintPanel draws it and hands its paint, mouse, wheel and drag events
 * back to the pane through Guard, which turns any exception into ShowError. A load runs
 * LoadAndRecord, then LoadDocument and ReadDocumentFile, then FormatDocument, UpdateScrollBars and
 * a scroll. After that the page left behind is pushed to history, and a pending META refresh fires
 * last. While processing_ is set, new loads, prints and Clear are refused. laying_out_ and
 * painting_ keep painting out of a half-built document and stop it from running inside itself.
 */
#include "htmlview/html_pane.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "htmlview/ascii.h"
#include "htmlview/display.h"
#include "htmlview/font_runs.h"
#include "htmlview/images.h"
#include "htmlview/scratch_canvas.h"
#include "htmlview/tiles.h"
#include "htmlview/url.h"
#include "htmlview/wide_string.h"
#include "platform/os/message.h"
#include "platform/os/paths.h"
#include "platform/os/read_file.h"
#include "platform/ui/html_canvas.h"

namespace htmlview {

namespace {

// Step of one arrow click on the vertical bar; also the overlap kept between one vertical page
// step and the next.
constexpr int kSmallChange = 16;
constexpr int kHorzSmallChange = 15;
// Upper bound put on the reported content width before the horizontal bar's range is set.
constexpr int kMaxHorz = 6000;
// Source length, in bytes, below which FormatDocument may lay out up to three times to decide
// whether the vertical bar is needed.
constexpr int kThreePassLimit = 10000;


// The file part and the "#name" part of a reference.
void split_destination(const std::string& ref, std::string& name, std::string& dest) {
    // "page.htm#top" gives name "page.htm" and dest "#top", so dest keeps its '#'. With no '#',
    // substr(0, npos) is the whole string and dest is empty.
    const size_t hash = ref.find('#');
    name = ref.substr(0, hash);
    dest = hash == std::string::npos ? std::string() : ref.substr(hash);
}

std::string to_slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// The name a file is shown under (CurrentFile).
std::string full_name(const std::string& name) {
    // The result is what current_file_ and history entries hold, so names are compared in this one
    // form.
    const std::string path = os::resolve(to_slashes(name));
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

} // namespace

// Every Qt event and timer path goes through this, so no exception reaches the event loop. A
// std::exception shows its own text; anything else shows a fixed message.
void THtmlPane::Guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("Unexpected error");
    }
}

// ------------------------------------------------------------ drawing surface

TPaintPanel::TPaintPanel(THtmlPane* viewer) : QWidget(viewer), viewer_(viewer) {
    // PaintDocument fills every pixel of the dirty rectangle, so Qt need not erase it first. Mouse
    // tracking lets moves with no button held reach PanelMouseMove.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TPaintPanel::paintEvent(QPaintEvent* event) {
    viewer_->Guard([&] { viewer_->PaintDocument(event); });
}

void TPaintPanel::mousePressEvent(QMouseEvent* e) {
    viewer_->Guard([&] {
        viewer_->PanelMouseDown(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    });
}

void TPaintPanel::mouseMoveEvent(QMouseEvent* e) {
    viewer_->Guard([&] {
        viewer_->PanelMouseMove(e->buttons(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    });
}

void TPaintPanel::mouseReleaseEvent(QMouseEvent* e) {
    viewer_->Guard([&] {
        viewer_->PanelMouseUp(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    });
}

void TPaintPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    viewer_->Guard([&] {
        viewer_->PanelDoubleClick(e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    });
}

void TPaintPanel::wheelEvent(QWheelEvent* e) {
    bool used = false;
    viewer_->Guard([&] {
        used = viewer_->MouseWheel(e->angleDelta().y(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    });
    // The wheel event is accepted only when MouseWheel reports it used, so an unused one goes on
    // to the parent. If MouseWheel throws, used stays false.
    e->setAccepted(used);
}

void TPaintPanel::dragEnterEvent(QDragEnterEvent* e) { viewer_->RelayDrag(e, TDragState::dsDragEnter, false); }
void TPaintPanel::dragMoveEvent(QDragMoveEvent* e) { viewer_->RelayDrag(e, TDragState::dsDragMove, false); }
// A drop is sent with the move state, but the drop flag routes it to DragDrop instead of DragOver.
void TPaintPanel::dropEvent(QDropEvent* e) { viewer_->RelayDrag(e, TDragState::dsDragMove, true); }

void TPaintPanel::dragLeaveEvent(QDragLeaveEvent*) {
    // A leave event carries no position, so the cursor's current place is mapped into panel
    // coordinates. Source and data are passed as null.
    const QPoint at = mapFromGlobal(QCursor::pos());
    viewer_->Guard([&] { viewer_->DragOver(nullptr, nullptr, at.x(), at.y(), TDragState::dsDragLeave); });
}

// ------------------------------------------------------------------ viewer

THtmlPane::THtmlPane(QWidget* parent) : QWidget(parent) {
    InitDisplay();
    resize(150, 150);
    setFocusPolicy(Qt::ClickFocus);
    // The surface and both bars exist before doc_, and doc_ exists before UpdateScrollBars, which
    // uses all of them.
    surface_ = std::make_unique<TPaintPanel>(this);
    surface_->move(1, 1);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setSingleStep(kSmallChange);
    vbar_->setFocusPolicy(Qt::NoFocus);
    vbar_->hide();
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setSingleStep(kHorzSmallChange);
    hbar_->setFocusPolicy(Qt::NoFocus);
    hbar_->hide();
    doc_ = std::make_unique<TSectionList>(this);
    settings_.Background = ui::kSysColorFlag | ui::kColorBtnFace;
    doc_->ApplyFonts(settings_);
    doc_->BitmapList->SetCacheCount(image_cache_count_);
    // Vertical moves shift the document's ScrollY. Horizontal ones only repaint, because the
    // horizontal offset is read at paint time through HScrollPos.
    QObject::connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) { Guard([&] { VScrolled(v); }); });
    QObject::connect(hbar_, &QScrollBar::valueChanged, this, [this](int) { surface_->update(); });
    hot_spot_timer_.setInterval(200);
    QObject::connect(&hot_spot_timer_, &QTimer::timeout, this, [this] { Guard([&] { HotSpotTimer(); }); });
    auto_scroll_timer_.setInterval(100);
    QObject::connect(&auto_scroll_timer_, &QTimer::timeout, this, [this] { Guard([&] { AutoScrollTimer(); }); });
    // The connection is kept so the destructor can cut it before the children go.
    focus_watch_ = QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget* old, QWidget* now) { Guard([&] { FocusChanged(old, now); }); });
    UpdateScrollBars();
}

THtmlPane::~THtmlPane() {
    // The focus leaves the controls while the window goes; nothing is told.
    QObject::disconnect(focus_watch_);
    hot_spot_timer_.stop();
    auto_scroll_timer_.stop();
    doc_.reset(); // its tab stops and controls live on the surface
    surface_.reset();
}

QWidget* THtmlPane::Surface() { return surface_.get(); }
QWidget* THtmlPane::PaintPanel() const { return surface_.get(); }

void THtmlPane::SetProcessing(bool on) {
    // OnProcessing fires only on a real change. There is no counting: one call with false ends
    // processing however many calls with true came before.
    if (processing_ == on) return;
    processing_ = on;
    if (OnProcessing) OnProcessing(on);
}

// ------------------------------------------------------------------ loading

void THtmlPane::LoadFromFile(const std::string& file_name) {
    LoadAndRecord(file_name, dkHtml);
    FireMetaRefresh();
}

void THtmlPane::LoadImageFile(const std::string& file_name) { LoadAndRecord(file_name, dkImage); }

void THtmlPane::LoadTextFile(const std::string& file_name) {
    // Text files are not recorded in history.
    if (processing_ || file_name.empty()) return;
    LoadDocument(file_name, dkText);
}

void THtmlPane::LoadAndRecord(const std::string& file_name, TDocumentKind kind) {
    if (processing_ || file_name.empty()) return;
    THistoryEntry old;
    old.File = current_file_;
    old.Title = title_;
    // Snapshot of the page being left, taken before the load replaces it.
    old.Position.Pos = Position();
    old.Position.FileType = kind_;
    old.Position.FormData = doc_->CollectFormData();
    // A failing load drops `old` (and its form data) on the way out.
    LoadDocument(file_name, kind);
    // Reloading the same file as the same kind adds no entry.
    if (old.File != current_file_ || old.Position.FileType != kind_) PushHistory(std::move(old));
}

void THtmlPane::LoadFromHistory(const std::string& file_name, TViewPosition pos) {
    if (processing_ || file_name.empty()) return;
    std::string name, dest;
    split_destination(file_name, name, dest);
    // The page on show keeps what was typed into it; only the view moves.
    if (kind_ != dkHtml || current_file_.empty() || full_name(name) != current_file_) {
        // The load pushes the page being left. The restore then finds this page's newest older
        // entry.
        LoadAndRecord(name, dkHtml);
        RestoreFormsFromHistory();
    }
    // Applied after the forms are restored, and on the page already on show too.
    SetPosition(pos);
    FireMetaRefresh();
}

// A page's refresh is told once its load is over, the history written and
// the view set, so that the handler may load the next page at once.
void THtmlPane::FireMetaRefresh() {
    if (!refresh_pending_) return;
    // Cleared before the handler runs, so a handler that loads another page sees a clean state and
    // this refresh is not fired twice.
    refresh_pending_ = false;
    if (OnMetaRefresh) OnMetaRefresh(refresh_delay_, refresh_url_);
}

void THtmlPane::RestoreFormsFromHistory() {
    // The newest entry of this page after the one just written for it holds
    // the values it had when it was last left.
    for (int i = 1; i < history_.Count(); ++i) {
        const THistoryEntry& e = history_.Entry(i);
        if (e.File != current_file_ || e.Position.FileType != kind_) continue;
        // The newest matching entry ends the search even when it holds no form data.
        if (e.Position.FormData) doc_->RestoreFormData(*e.Position.FormData);
        break;
    }
    surface_->update();
}

// A META element: handed on, and a refresh delay and address kept for
// when the page is shown.
void THtmlPane::MetaTagRead(const std::string& http_equiv, const std::string& meta_name, const std::string& content) {
    if (OnMeta) OnMeta(http_equiv, meta_name, content);
    // The refresh is parsed only when someone listens for it.
    if (!OnMetaRefresh || !SameText(http_equiv, "refresh")) return;
    // For "5; url=next.htm" the delay text is "5", stoi uses 1 of 1 characters, so d = 5. "5x"
    // uses 1 of 2 and is dropped, "abc" throws and is dropped, and "-3" is dropped as negative.
    const std::string delay = Trim(content.substr(0, content.find(';')));
    int d = -1;
    try {
        size_t used = 0;
        d = std::stoi(delay, &used);
        if (used != delay.size()) d = -1;
    } catch (const std::exception&) {
        d = -1;
    }
    if (d < 0) return;
    // A delay of 0 becomes 1, so refresh_pending_ (set when the delay is above 0) still turns on.
    refresh_delay_ = std::max(1, d);
    const size_t u = LowerCase(content).find("url=");
    // The index is found in the lower-cased copy and applied to content; the address is everything
    // after "url=", trimmed.
    refresh_url_ = u == std::string::npos ? std::string() : Trim(content.substr(u + 4));
}

// Reads the file into the document as a page, a plain text or a picture.
void THtmlPane::ReadDocumentFile(const std::string& path, const std::string& name, TDocumentKind kind,
                                 TReadResult& result) {
    std::string text;
    // A picture is not read as text, so text stays empty and source_length_ becomes 0.
    if (kind != dkImage && !os::read_file(path, text)) throw std::runtime_error("Can't read file: " + name);
    if (OnParseBegin) OnParseBegin(text);
    source_length_ = text.size();
    TReadHandlers h;
    if (kind == dkHtml) {
        // Called the same way Clear calls it, before a new page is parsed.
        if (OnSoundRequest) OnSoundRequest("", 0, true);
        h.OnLink = OnLink;
        h.OnSoundRequest = OnSoundRequest;
        h.OnInclude = OnInclude;
        h.OnScript = OnScript;
        h.OnStreamRequest = OnhtStreamRequest;
        // META tags pass through MetaTagRead, so the refresh delay and address are captured as
        // well as handed on.
        h.OnMeta = [this](const std::string& http_equiv, const std::string& meta_name, const std::string& content) {
            MetaTagRead(http_equiv, meta_name, content);
        };
        ReadHtmlDocument(text, *doc_, h, result);
    } else if (kind == dkText) {
        ReadTextDocument(text, *doc_);
    } else {
        // A picture is shown as a one-tag document, with no handlers set.
        ReadHtmlDocument("<img src=\"" + name + "\">", *doc_, h, result);
    }
}

// A new page starts with the old one's state gone and the pane's options
// applied to the document.
void THtmlPane::ResetForNewPage() {
    // It ends whatever the mouse was doing on the old one.
    auto_scroll_timer_.stop();
    hot_spot_timer_.stop();
    left_down_ = selecting_ = false;
    url_.clear();
    target_.clear();
    ClearDocument();
    // The settings are copied, so the option flags affect this page's fonts without changing
    // settings_.
    doc_->BitmapList->BumpAndCheck();
    TFontSettings s = settings_;
    s.OverLinksActive = (options_ & htOverLinksActive) != 0;
    s.UnderlineLinks = (options_ & htNoLinkUnderline) == 0;
    doc_->ApplyFonts(s);
    doc_->PrintBackgrounds = (options_ & htPrintTableBackground) != 0;
    doc_->PrintMonoBlack = (options_ & htPrintMonochromeBlack) != 0;
    doc_->ShowDummyCaret = (options_ & htShowDummyCaret) != 0;
    // No selection anchor and no caret (-1). Dropping page_image_ makes PaintBackground rebuild
    // its cached tile for the new page.
    sel_anchor_ = 0;
    doc_->CaretPos = -1;
    page_image_.reset();
}

void THtmlPane::LoadDocument(const std::string& file_name, TDocumentKind kind) {
    std::string name, dest;
    split_destination(file_name, name, dest);
    // Cleared before anything can throw, so a failed load never fires the previous page's refresh.
    refresh_delay_ = 0;
    refresh_url_.clear();
    refresh_pending_ = false;
    SetProcessing(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every exit, including the throws below: it restores the wait cursor set just above,
    // reports psEnding at 100 and ends processing.
    struct Finish {
        THtmlPane* pane;
        ~Finish() {
            QApplication::restoreOverrideCursor();
            if (pane->OnProgress) pane->OnProgress(TProgressStage::psEnding, 100);
            pane->SetProcessing(false);
        }
    } finish{this};

    const std::string path = os::resolve(to_slashes(name));
    // A missing file throws before the old page is cleared, so the old page stays on show.
    if (!os::file_exists(path)) throw std::runtime_error("Can't locate file: " + name);

    if (OnProgress) OnProgress(TProgressStage::psStarting, 0);
    // Keeps PaintDocument from drawing the document while it is half built.
    laying_out_ = true;
    ResetForNewPage();

    // Kept to decide below whether to return to the top.
    const std::string previous = current_file_;
    current_file_ = full_name(path);
    kind_ = kind;

    // A read failure is held so the partial document still gets its title, layout and scroll. It
    // is rethrown only after laying_out_ is reset.
    std::exception_ptr failure;
    TReadResult result;
    try {
        ReadDocumentFile(path, name, kind, result);
    } catch (...) {
        failure = std::current_exception();
    }
    title_ = result.Title;
    // A page with no base address keeps the previous one.
    if (!result.Base.empty()) base_ = result.Base;
    base_target_ = result.BaseTarget;
    if (OnParseEnd) OnParseEnd();
    FormatDocument();
    CheckVisitedLinks();
    // For "page.htm#sec2", ScrollToAnchor gets "#sec2". With no anchor, or one not found, a
    // different file starts at the top left, while the same file keeps its vertical place, clamped
    // to the new height.
    if (dest.empty() || !ScrollToAnchor(dest)) {
        if (current_file_ != previous) {
            ScrollTo(0);
            hbar_->setValue(0);
        } else {
            ScrollTo(VScrollPos());
        }
    }
    laying_out_ = false;
    surface_->update();
    if (failure) std::rethrow_exception(failure);
    // Reached only on success, so a failed page never asks for a refresh.
    refresh_pending_ = refresh_delay_ > 0;
}

void THtmlPane::ClearDocument() {
    // The current panel handlers are handed over before the clear, so the document uses them.
    doc_->OnPanelCreate = OnPanelCreate;
    doc_->OnPanelDestroy = OnPanelDestroy;
    doc_->OnPanelPrint = OnPanelPrint;
    doc_->ClearDocument();
}

void THtmlPane::Clear() {
    // Refused during a load or print.
    if (processing_) return;
    hot_spot_timer_.stop();
    auto_scroll_timer_.stop();
    ClearDocument();
    // Empties the picture list entirely, unlike ResetForNewPage's BumpAndCheck.
    doc_->BitmapList->Clear();
    doc_->ApplyFonts(settings_);
    page_image_.reset();
    base_.clear();
    base_target_.clear();
    title_.clear();
    // With zero extents and a 0..0 range, UpdateScrollBars hides both bars unless htShowVScroll
    // forces a disabled vertical one.
    max_vertical_ = 0;
    max_horz_ = 0;
    vbar_->setRange(0, 0);
    vbar_->hide();
    hbar_->hide();
    UpdateScrollBars();
    sel_anchor_ = 0;
    doc_->CaretPos = -1;
    if (OnSoundRequest) OnSoundRequest("", 0, true);
    surface_->update();
}

int THtmlPane::Print(int from, int to, PrintOutcome* outcome) {
    PrintedPage = 0;
    if (outcome) *outcome = {};
    // A load in progress blocks printing.
    if (processing_) {
        bool stop = false;
        // Page 0 tells the handler nothing was printed; a stop request is ignored.
        if (OnPrintProgress) OnPrintProgress(0, stop);
        return 0;
    }
    // The page events may process messages: no load, layout or second print
    // may start inside the job.
    SetProcessing(true);
    struct Done {
        THtmlPane* pane;
        ~Done() { pane->SetProcessing(false); }
    } done{this};
    TPrintOptions options;
    options.OnPrintHeader = OnPrintHeader;
    options.OnPrintFooter = OnPrintFooter;
    // Wrapped so PrintedPage tracks the page being printed while the job runs.
    options.OnPrintProgress = [this](int page, bool& stop) {
        PrintedPage = page;
        if (OnPrintProgress) OnPrintProgress(page, stop);
    };
    options.MarginLeft = PrintMarginLeft;
    options.MarginRight = PrintMarginRight;
    options.MarginTop = PrintMarginTop;
    options.MarginBottom = PrintMarginBottom;
    options.Scale = print_scale_;
    options.Title = title_;
    // The count returned by PrintDocument replaces the last reported page.
    PrintedPage = PrintDocument(*doc_, from, to, options, outcome);
    return PrintedPage;
}

// ------------------------------------------------------------------- layout

void THtmlPane::FormatDocument() {
    // Saved so a call from LoadDocument leaves laying_out_ true after the layout.
    const bool was = laying_out_;
    laying_out_ = true;
    // A frame takes one pixel on each side, 2 in all.
    const int e = border_style_ == THTMLBorderStyle::htNone ? 0 : 2;
    const int W = width() - e;
    const int H = height() - e;
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    LayoutWidths.clear();
    // Each pass records its width in LayoutWidths. DoLayout returns the content height and writes
    // the widest line into max_horz_, which is reset first.
    auto pass = [&](int w) {
        ScratchCanvas c;
        max_horz_ = 0;
        LayoutWidths.push_back(w);
        max_vertical_ = doc_->DoLayout(c.canvas, std::max(1, w), H, max_horz_);
    };
    const bool horz_allowed = scroll_bars_ == TScrollStyle::ssHorizontal || scroll_bars_ == TScrollStyle::ssBoth;
    // Does the page want the vertical bar at this width?
    auto needs_vbar = [&](int width_used) {
        if (H <= max_vertical_) return true;
        // The bar is also needed when the content fits the full height but not the height left by
        // a horizontal bar, and is wider than width_used, so that bar would appear.
        return horz_allowed && H - s <= max_vertical_ && width_used < max_horz_;
    };
    if (scroll_bars_ == TScrollStyle::ssVertical || scroll_bars_ == TScrollStyle::ssBoth) {
        if (!(options_ & htShowVScroll) && source_length_ < kThreePassLimit) {
            // With W = 800 and s = 16: a pass at 800 gives height 1200, so the bar is needed and a
            // pass at 784 follows. If that gives height 580 in a 600 box with nothing wider than
            // 784, needs_vbar(800) is false and a third pass at 800 is run.
            pass(W);
            if (needs_vbar(W - s)) {
                pass(W - s);
                if (!needs_vbar(W)) pass(W);
            }
        } else {
            // When the bar is forced, or the source is long, one pass at W - s always leaves room
            // for it.
            pass(W - s);
        }
    } else {
        // A style with no vertical bar lays out at full width.
        pass(W);
    }
    UpdateScrollBars();
    laying_out_ = was;
}

void THtmlPane::Reformat() {
    SetProcessing(true);
    const TViewPosition pos = Position();
    FormatDocument();
    SetPosition(pos);
    if (OnProgress) {
        OnProgress(TProgressStage::psStarting, 0);
        OnProgress(TProgressStage::psEnding, 100);
    }
    SetProcessing(false);
}

void THtmlPane::UpdateScrollBars() {
    max_horz_ = std::min(max_horz_, kMaxHorz);
    const int b = border_style_ == THTMLBorderStyle::htNone ? 0 : 1;
    const int room_w = std::max(0, width() - 2 * b);
    const int room_h = std::max(0, height() - 2 * b);
    const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool show_v_always = (options_ & htShowVScroll) != 0;
    const bool horz_allowed = scroll_bars_ == TScrollStyle::ssHorizontal || scroll_bars_ == TScrollStyle::ssBoth;
    bool v_needed = false, h_needed = false;
    // There is no bar when the style is none, or when the content fits both ways and the vertical
    // bar is not forced. The height test is strict, so content exactly as tall as the room still
    // gets a bar.
    if (scroll_bars_ == TScrollStyle::ssNone ||
        (!show_v_always && max_vertical_ < room_h && max_horz_ <= room_w)) {
        // no bar
    } else if (scroll_bars_ == TScrollStyle::ssVertical || scroll_bars_ == TScrollStyle::ssBoth) {
        // The vertical bar is needed unless the content is shorter than the room and either no
        // horizontal bar can appear, or the content fits under one, or it is narrow enough that no
        // horizontal bar would show beside a vertical one.
        v_needed = !(max_vertical_ < room_h &&
                     (!horz_allowed || max_vertical_ < room_h - s || max_horz_ <= room_w - s));
        // With room_w = 800, s = 16 and max_horz_ = 790, a shown vertical bar leaves 784, so 790 >
        // 784 makes the horizontal bar needed.
        h_needed = horz_allowed && (max_horz_ > room_w || (max_horz_ > room_w - s && (v_needed || show_v_always)));
    } else {
        h_needed = max_horz_ > room_w;
    }
    const bool v_vertical_kind = scroll_bars_ == TScrollStyle::ssVertical || scroll_bars_ == TScrollStyle::ssBoth;
    // A forced bar that is not needed is shown but disabled.
    const bool v_shown = v_needed || (show_v_always && v_vertical_kind);
    vbar_needed_ = v_needed;
    const int sw = std::max(0, room_w - (v_shown ? s : 0));
    const int sh = std::max(0, room_h - (h_needed ? s : 0));
    surface_->setGeometry(b, b, sw, sh);
    // While this count is above zero, VScrolled repaints the whole surface instead of shifting
    // pixels; setRange below may move the value.
    ++scroll_handling_;
    if (v_shown) {
        vbar_->setGeometry(b + sw, b, s, sh);
        vbar_->setEnabled(v_needed);
        vbar_->show();
    } else {
        vbar_->hide();
    }
    // Content 1200 tall in a 584-pixel surface gives range 0..616 and page step 568.
    vbar_->setPageStep(std::max(1, sh - kSmallChange));
    vbar_->setRange(0, std::max(0, max_vertical_ - sh));
    if (h_needed) {
        hbar_->setGeometry(b, b + sh, sw, s);
        hbar_->setPageStep(std::max(1, sw - 20));
        hbar_->setRange(0, std::max(0, std::max(max_horz_, sw) - sw));
        hbar_->show();
    } else {
        // A hidden bar is put back to 0; HScrollPos also reads 0 while it is hidden.
        hbar_->setValue(0);
        hbar_->hide();
    }
    --scroll_handling_;
    // A range that shrank moved the bar; the document follows it.
    if (doc_->ScrollY != vbar_->value()) doc_->SetScrollY(vbar_->value());
    update();
}

void THtmlPane::resizeEvent(QResizeEvent*) {
    Guard([&] {
        // During a load only the bars are refit. Otherwise Reformat lays out again at the new size
        // and keeps the view's place.
        if (processing_)
            UpdateScrollBars();
        else
            Reformat();
        // Content taller than the surface keeps its place, clamped; shorter content goes to the
        // top.
        if (surface_->height() <= max_vertical_)
            ScrollTo(VScrollPos());
        else
            SetPosition(0);
        if (hbar_->isVisible()) hbar_->setValue(std::min(hbar_->value(), hbar_->maximum()));
    });
}

// ---------------------------------------------------------------- scrolling

int THtmlPane::VScrollPos() const { return vbar_->value(); }
// A hidden horizontal bar counts as offset 0.
int THtmlPane::HScrollPos() const { return hbar_->isVisible() ? hbar_->value() : 0; }

void THtmlPane::ScrollTo(int y) {
    // Content 1000 tall in a 600-pixel surface allows 0..400. When the content is shorter, the
    // upper bound is negative and the outer max makes it 0.
    y = std::max(0, std::min(y, max_vertical_ - surface_->height()));
    vbar_->setValue(y);
    // Covers the case where setValue emitted nothing because the value did not change, while the
    // document's ScrollY differs.
    if (doc_->ScrollY != y) doc_->SetScrollY(y);
    surface_->update();
}

void THtmlPane::VScrolled(int value) {
    const int old = doc_->ScrollY;
    if (old == value) return;
    doc_->SetScrollY(value);
    // The whole surface is repainted while the bars are being set, for a fixed background or fixed
    // tiles, for a jump of a full screen or more, or when the surface is hidden. Otherwise going
    // from 100 to 116 shifts the pixels up 16 and only the exposed strip is redrawn.
    if (scroll_handling_ || fixed_background_ || doc_->FixedTiles || std::abs(old - value) >= surface_->height() || !surface_->isVisible())
        surface_->update();
    else
        surface_->scroll(0, old - value);
}

TViewPosition THtmlPane::Position() const {
    const int y = vbar_->value();
    int section_y = 0, index = -1;
    // The place is stored as a section index plus an offset within that section, so it survives a
    // new layout. Without a section it is the plain y.
    if (doc_->SectionAtY(y, section_y, index) && index >= 0) return MakeViewPosition(index, y - section_y);
    return y;
}

void THtmlPane::SetPosition(TViewPosition pos) {
    const int section = ViewSection(pos);
    // Section -1 means a plain offset. An index outside PositionList leaves the view as it is.
    if (section == -1) {
        ScrollTo(ViewOffset(pos));
    } else if (section >= 0 && section < static_cast<int>(doc_->PositionList.size())) {
        ScrollTo(doc_->PositionList[static_cast<size_t>(section)]->GetYPosition() + ViewOffset(pos));
    }
}

// ---------------------------------------------------------------- painting

void THtmlPane::PaintDocument(QPaintEvent* event) {
    // No drawing during layout or inside another paint. Done clears painting_ on every exit, the
    // empty-clip return included.
    if (laying_out_ || painting_) return;
    painting_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{painting_};
    const QRect clip = event->rect();
    if (clip.isEmpty()) return;
    // The buffer covers only the dirty rectangle; the translation lets the document draw in
    // surface coordinates.
    QImage buffer(clip.size(), QImage::Format_RGB32);
    if (buffer.isNull()) throw std::runtime_error("Out of Resources");
    {
        QPainter p(&buffer);
        p.translate(-clip.x(), -clip.y());
        ui::HtmlCanvas canvas(p);
        canvas.SetAntialias(Antialias);
        // QRect's right and bottom are inclusive, so 1 is added to make the far edges exclusive.
        const ui::Rect r{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
        PaintBackground(canvas, r);
        doc_->Draw(canvas, r, surface_->width(), -HScrollPos());
    }
    QPainter out(surface_.get());
    // Everything is blitted at once, so a half-drawn frame never reaches the screen.
    out.drawImage(clip.topLeft(), buffer);
}

void THtmlPane::PaintBackground(ui::HtmlCanvas& canvas, const ui::Rect& clip) {
    const ColorRef colour = doc_->PageColor == NoColour ? settings_.Background : doc_->PageColor;
    canvas.FillRect(clip, colour);
    // Reset on each paint and read by VScrolled to choose a full repaint.
    fixed_background_ = false;
    if (!doc_->ImagesShown) return;
    const TBitmap* image = doc_->PageBackgroundBitmap();
    // An empty picture has nothing to tile (stepping back by 0 would never end).
    if (!image || image->Empty()) return;
    const PositionRecArray& pos = doc_->PageImagePos;
    // A fixed background is tiled over the visible surface with no scroll offset, so it stays put
    // while the page moves. Otherwise it covers the whole content area and moves with it.
    fixed_background_ = pos[0].Fixed || pos[1].Fixed;
    const int area_w = fixed_background_ ? surface_->width() : std::max(max_horz_, surface_->width());
    const int area_h = fixed_background_ ? surface_->height() : std::max(max_vertical_, surface_->height());
    const int off_x = fixed_background_ ? 0 : HScrollPos();
    const int off_y = fixed_background_ ? 0 : doc_->ScrollY;
    // A one-pixel line is widened to a small tile, not stretched over the page.
    if (!page_image_ || page_image_source_ != image) {
        page_image_source_ = image;
        page_image_.reset();
        page_mask_.reset();
        const TBitmap* mask = doc_->PageImageMask;
        // Only along a repeating axis: drawn once, the line keeps its size.
        const int wide_w = pos[0].RepeatD ? area_w : 1, wide_h = pos[1].RepeatD ? area_h : 1;
        // The line is enlarged toward the area size only along the axes that repeat; the mask, if
        // any, is enlarged the same way so the two match.
        if ((image->Width() == 1 && pos[0].RepeatD) || (image->Height() == 1 && pos[1].RepeatD)) {
            page_tile_ = EnlargeImage(*image, wide_w, wide_h);
            page_image_ = std::make_unique<QImage>(page_tile_->ToImage().convertToFormat(QImage::Format_RGB32));
            if (mask) page_mask_tile_ = EnlargeImage(*mask, wide_w, wide_h);
        } else {
            page_tile_.reset();
            page_mask_tile_.reset();
            page_image_ = std::make_unique<QImage>(image->ToImage().convertToFormat(QImage::Format_RGB32));
        }
        // The empty image only marks that a mask exists. Masked drawing below uses the TBitmap
        // masks.
        if (mask) page_mask_ = std::make_unique<QImage>();
    }
    const QImage& tile = *page_image_;
    const int iw = tile.width(), ih = tile.height();
    if (iw <= 0 || ih <= 0) return;
    // The first tile on each axis comes from the position, the area size, the tile size and the
    // scroll offset. The grid is limited to the clip rectangle.
    const TileGrid g = PlanTilesFrom(TileStart(pos[0], area_w, iw, off_x), TileStart(pos[1], area_h, ih, off_y),
                                     pos[0].RepeatD, pos[1].RepeatD, iw, ih, iw, ih, clip);
    if (g.Empty()) return;
    // The enlarged mask is used exactly when the enlarged tile is, so source and mask stay the
    // same size.
    const TBitmap* mask = page_mask_ ? (page_mask_tile_ ? page_mask_tile_.get() : doc_->PageImageMask) : nullptr;
    const TBitmap* source = page_tile_ ? page_tile_.get() : image;
    for (int y = g.Y0; y < g.Y1; y += g.StepY)
        for (int x = g.X0; x < g.X1; x += g.StepX) {
            if (mask)
                DrawTransparent(canvas, *source, *mask, x, y, iw, ih);
            else
                canvas.BitBlt(x, y, iw, ih, tile, 0, 0, ui::Rop::SrcCopy);
        }
}

// The pane itself paints only its background and frame; the document is drawn on the surface.
void THtmlPane::paintEvent(QPaintEvent*) {
    const bool border = border_style_ == THTMLBorderStyle::htSingle ||
                        (border_style_ == THTMLBorderStyle::htFocused && hasFocus());
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (border && border_style_ != THTMLBorderStyle::htNone) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void THtmlPane::focusInEvent(QFocusEvent*) { update(); }
void THtmlPane::focusOutEvent(QFocusEvent*) { update(); }

// ------------------------------------------------------------ properties

void THtmlPane::SetViewImages(bool on) {
    if (processing_ || on == doc_->ImagesShown) return;
    SetProcessing(true);
    struct Done {
        THtmlPane* pane;
        ~Done() { pane->SetProcessing(false); }
    } done{this};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    doc_->ImagesShown = on;
    // An empty document is not laid out again; a non-empty one keeps its place across the new
    // layout.
    if (doc_->Count() > 0) {
        const TViewPosition pos = Position();
        FormatDocument();
        SetPosition(pos);
    }
    surface_->update();
}

void THtmlPane::SetDefBackground(ColorRef color) {
    if (processing_) return;
    settings_.Background = color;
    // Both the default colour and the current page's colour change at once.
    doc_->FontSettings.Background = color;
    doc_->SetPageColor(color);
    surface_->update();
}

void THtmlPane::SetBorderStyle(THTMLBorderStyle style) {
    border_style_ = style;
    UpdateScrollBars();
}

void THtmlPane::SetHistoryMaxCount(int n) {
    if (n < 0) return;
    // Lowering the limit empties the whole history instead of trimming it; a negative limit is
    // ignored.
    if (n < history_max_) ClearHistory();
    history_max_ = n;
}

void THtmlPane::SetVisitedMaxCount(int n) {
    n = std::max(0, n);
    visited_max_ = n;
    // A positive limit trims the visited list. Zero empties it and marks every link run unvisited.
    if (n > 0) {
        visited_.Trim(n);
        return;
    }
    visited_.Clear();
    for (TFontObj* run : doc_->Links) run->SetVisited(false);
    surface_->update();
}

void THtmlPane::SetImageCacheCount(int n) {
    // Held to 0..20 before it reaches the picture list.
    image_cache_count_ = std::clamp(n, 0, 20);
    doc_->BitmapList->SetCacheCount(image_cache_count_);
}

void THtmlPane::SetNoSelect(bool on) {
    no_select_ = on;
    if (on) {
        // -1 at both ends means no selection.
        doc_->SelB = doc_->SelE = -1;
        surface_->update();
    }
}

void THtmlPane::SetScrollBars(TScrollStyle style) {
    if (style == scroll_bars_) return;
    scroll_bars_ = style;
    // During a load only the style is stored; the next layout uses it.
    if (!processing_) Reformat();
}

void THtmlPane::SetOnBitmapRequest(decltype(TSectionList::OnBitmapRequest) handler) {
    doc_->OnBitmapRequest = std::move(handler);
}

void THtmlPane::SetOnImageRequest(decltype(TSectionList::OnImageRequest) handler) {
    doc_->OnImageRequest = std::move(handler);
}

void THtmlPane::SetOnFileBrowse(decltype(TSectionList::OnFileBrowse) handler) { doc_->OnFileBrowse = std::move(handler); }
void THtmlPane::SetOnObjectClick(decltype(TSectionList::OnObjectClick) handler) { doc_->OnObjectClick = std::move(handler); }
void THtmlPane::SetOnObjectFocus(decltype(TSectionList::OnObjectFocus) handler) { doc_->OnObjectFocus = std::move(handler); }
void THtmlPane::SetOnObjectBlur(decltype(TSectionList::OnObjectBlur) handler) { doc_->OnObjectBlur = std::move(handler); }
void THtmlPane::SetOnObjectChange(decltype(TSectionList::OnObjectChange) handler) {
    doc_->OnObjectChange = std::move(handler);
}

void THtmlPane::SetOnDragOver(TDragOverEvent handler) {
    on_drag_over_ = std::move(handler);
    UpdateDropTargets();
}

void THtmlPane::SetOnDragDrop(TDragDropEvent handler) {
    on_drag_drop_ = std::move(handler);
    UpdateDropTargets();
}

void THtmlPane::UpdateDropTargets() {
    // The pane and its surface accept drops only while either handler is set.
    const bool on = on_drag_over_ || on_drag_drop_;
    setAcceptDrops(on);
    surface_->setAcceptDrops(on);
}

bool THtmlPane::DragOver(QObject* source, const QMimeData* data, int x, int y, TDragState state) {
    bool accept = false;
    if (on_drag_over_) on_drag_over_(source, data, x, y, state, accept);
    return accept;
}

void THtmlPane::DragDrop(QObject* source, const QMimeData* data, int x, int y) {
    if (on_drag_drop_) on_drag_drop_(source, data, x, y);
}

void THtmlPane::RelayDrag(QDropEvent* e, TDragState state, bool drop) {
    bool accept = false;
    Guard([&] {
        const int x = int(e->position().x()), y = int(e->position().y());
        if (drop)
            DragDrop(e->source(), e->mimeData(), x, y);
        else
            accept = DragOver(e->source(), e->mimeData(), x, y, state);
    });
    // A drop always accepts the proposed action, even when the handler threw. Enter and move
    // events are accepted only when the handler set accept.
    if (drop)
        e->acceptProposedAction();
    else
        e->setAccepted(accept);
}

void THtmlPane::dragEnterEvent(QDragEnterEvent* e) { RelayDrag(e, TDragState::dsDragEnter, false); }
void THtmlPane::dragMoveEvent(QDragMoveEvent* e) { RelayDrag(e, TDragState::dsDragMove, false); }
void THtmlPane::dropEvent(QDropEvent* e) { RelayDrag(e, TDragState::dsDragMove, true); }

void THtmlPane::dragLeaveEvent(QDragLeaveEvent*) {
    const QPoint at = mapFromGlobal(QCursor::pos());
    Guard([&] { DragOver(nullptr, nullptr, at.x(), at.y(), TDragState::dsDragLeave); });
}

void THtmlPane::FocusChanged(QWidget* old, QWidget* now) {
    const bool inside = now && (now == this || isAncestorOf(now));
    const bool was = old && (old == this || isAncestorOf(old));
    // Fires only when focus crosses the pane's edge; moves between the pane and its own children
    // fire nothing.
    if (inside && !was && OnEnter)
        OnEnter();
    else if (was && !inside && OnExit)
        OnExit();
}

void THtmlPane::SetServerRoot(const std::string& root) {
    server_root_ = Trim(root);
    // " /srv/www/ " becomes "/srv/www". Only one trailing separator is removed.
    if (!server_root_.empty() && (server_root_.back() == '\\' || server_root_.back() == '/')) server_root_.pop_back();
}

void THtmlPane::SetPrintScale(double scale) { print_scale_ = std::clamp(scale, 0.25, 4.0); }

void THtmlPane::SetOptions(unsigned options) {
    // Only a change in htShowVScroll refits the bars now. Link underlining and hover colours come
    // from options_ when the next page is reset.
    const bool bar_changed = ((options ^ options_) & htShowVScroll) != 0;
    options_ = options;
    doc_->HoverLinks = (options & htOverLinksActive) != 0;
    doc_->PrintBackgrounds = (options & htPrintTableBackground) != 0;
    doc_->PrintMonoBlack = (options & htPrintMonochromeBlack) != 0;
    doc_->ShowDummyCaret = (options & htShowDummyCaret) != 0;
    if (bar_changed) UpdateScrollBars();
}

void THtmlPane::SetDefPreFontName(const std::string& name) {
    if (SameText(name, settings_.PreFontName)) return;
    settings_.PreFontName = name;
    // The document gets at most the first 32 characters.
    doc_->FixedFontName = name.substr(0, 32);
}

// ------------------------------------------------------------ host calls

void THtmlPane::Progress(int percent) {
    if (OnProgress) OnProgress(TProgressStage::psRunning, percent);
}

void THtmlPane::ShowError(const std::string& message) {
    if (OnError)
        OnError(message);
    else
        os::show_message(message);
}

void THtmlPane::BackgroundChanged(ColorRef) { surface_->update(); }
void THtmlPane::Invalidate() { surface_->update(); }

void THtmlPane::ForwardKey(QKeyEvent* event) { Guard([&] { KeyDown(event->key(), event->modifiers()); }); }

void THtmlPane::SubmitForm(const std::string& action, const std::string& target, const std::string& enc_type,
                           const std::string& method, const std::vector<std::string>& results) {
    if (!OnFormSubmit) return;
    // Told once the control's event is over: the handler may load another
    // page, which frees the control that submitted.
    QTimer::singleShot(0, this, [this, action, target, enc_type, method, results] {
        Guard([&] {
            if (OnFormSubmit) OnFormSubmit(action, target, enc_type, method, results);
        });
    });
}

void THtmlPane::ScrollToObject(int y, bool link) {
    const int top = VScrollPos();
    const int h = surface_->height();
    if (!link) {
        // With top = 100 and h = 600, y = 650 is already visible (up to 680) and nothing moves; y
        // = 700 scrolls to 400, centring it.
        if (y >= top && y <= top + h - 20) return;
        ScrollTo(y - h / 2);
    } else if (!focus_by_mouse_) {
        if (y < top)
            ScrollTo(y);
        else if (y > top + h - 30)
            ScrollTo(y - h / 2);
    }
    surface_->update();
}

} // namespace htmlview
