/*
 * Keeps the document together: the sections it holds, its default style sheet and fonts, a shared
 * picture cache, the page background, links and hover state, the tab order, form controls and GIF
 * animation. Layout sets the tab order, lays out the cell, restarts the animations and registers
 * section positions once after each clearing. Paint resets the "shown" and "visible" flags, lets
 * the sections set them while they paint, then moves or hides what was not painted. A copy made
 * for printing clones every section and shares the picture cache and the inline-run list with its
 * source, so the copy leaves both alone when it clears. Inline runs record source ranges as their
 * elements open and close, and map them to document positions only when asked.
 */
#include "htmlview/document.h"

#include <QWidget>
#include <algorithm>
#include <exception>

#include "htmlview/ascii.h"
#include "htmlview/font_runs.h"
#include "htmlview/form.h"
#include "htmlview/text_section.h"

namespace htmlview {

// --------------------------------------------------------------- TInlineList

void TInlineList::Convert() {
    // The flag is cleared first, so the RunStart and RunEnd calls that follow do not convert
    // again.
    PendingConvert = false;
    for (InlineRec& r : items_) {
        // Without a document the source positions are used unchanged.
        r.RunFrom = Doc ? Doc->SourceToDocPos(r.DocStart, false) : r.DocStart;
        r.RunTo = Doc ? Doc->SourceToDocPos(r.DocEnd, false) : r.DocEnd;
        // A run whose two ends map to the same position is widened one position back, so
        // From=To=40 becomes 39..40 and the run still covers a character.
        if (r.RunFrom == r.RunTo) --r.RunFrom;
    }
}

int TInlineList::RunStart(int i) {
    if (PendingConvert) Convert();
    // An index outside the list gives 99999999 rather than failing.
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].RunFrom : 99999999;
}

int TInlineList::RunEnd(int i) {
    if (PendingConvert) Convert();
    return i >= 0 && i < Count() ? items_[static_cast<size_t>(i)].RunTo : 99999999;
}

// Searches from the end, so the most recently opened run with this ident is found; OpenCloseInline
// relies on this to close it. Gives -1 when there is none.
int TInlineList::LastOf(int ident) const {
    for (int i = Count() - 1; i >= 0; --i)
        if (items_[static_cast<size_t>(i)].Ident == ident) return i;
    return -1;
}

// -------------------------------------------------------------- the document

bool TSectionList::IdDocument::YOfSourcePosition(int pos, int& y) {
    // A negative result means the source position has no place in the document.
    const int p = doc_->SourceToDocPos(pos, false);
    if (p < 0) return false;
    int x = 0;
    // Calls the cell's own CursorToXY with no canvas, not the document's override, so there is no
    // 15-pixel step past the end; x is discarded.
    return doc_->TCellBasic::CursorToXY(nullptr, p, x, y);
}

// The cell's owning document is this object itself; the picture cache and the inline list start
// empty and belong to this document alone.
TSectionList::TSectionList(TViewerHost* viewer)
    : TCell(this), id_document_(this), Viewer(viewer), Styles(this), IDNameList(&id_document_),
      BitmapList(std::make_shared<TStringBitmapList>()), InlineList(std::make_shared<TInlineList>(this)) {
    Surface = viewer ? viewer->Surface() : nullptr;
    HostTag = "default";
    // Builds the default sheet and the font-size tables from the FontSettings the document starts
    // with.
    ApplyFonts(FontSettings);
}

TSectionList::TSectionList(const TSectionList& source, bool print_copy)
    : TCell(this), id_document_(this), Viewer(source.Viewer), Styles(this), IDNameList(&id_document_) {
    (void)print_copy;
    // IsCopy makes ClearDocument, Layout, Paint and the animation code leave the viewer's
    // controls, timer and shared lists untouched.
    IsCopy = true;
    PrintBackgrounds = source.PrintBackgrounds;
    PrintMonoBlack = source.PrintMonoBlack;
    ImagesShown = source.ImagesShown;
    PrintingNow = source.PrintingNow;
    ScrollY = source.ScrollY;
    FixedFontName = source.FixedFontName;
    FontSettings = source.FontSettings;
    HoverLinks = source.HoverLinks;
    Surface = source.Surface;
    OnBitmapRequest = source.OnBitmapRequest;
    OnImageRequest = source.OnImageRequest;
    OnImageNameExpand = source.OnImageNameExpand;
    OnPanelPrint = source.OnPanelPrint;
    PageColor = source.PageColor;
    PageImageName = source.PageImageName;
    PageImagePos = source.PageImagePos;
    // Both lists are shared pointers, so the copy uses the source's picture cache and inline runs
    // instead of duplicating them.
    BitmapList = source.BitmapList;
    InlineList = source.InlineList;
    HostTag = source.HostTag;
    // Every section is cloned into this document, in order.
    for (const auto& s : source) AddSection(s->Clone(this));
}

TSectionList::~TSectionList() {
    ClearDocument();
}

void TSectionList::ReleasePageImage() {
    // Lowers the cache's usage count for the page picture; PageImage and PageImageMask point into
    // the cache, so they are cleared along with it.
    if (!PageImageKey.empty() && BitmapList) BitmapList->DecUsage(PageImageKey);
    PageImageKey.clear();
    PageImageOwned.reset();
    PageImage = nullptr;
    PageImageMask = nullptr;
}

void TSectionList::ClearDocument() {
    // A control that goes may pass the focus to another: none of them is
    // told while the page is taken down.
    if (!IsCopy)
        for (TFormControlObj* c : AllControls) c->Detach();
    // The inline list is shared with any copy's source, so a copy must not clear it, or the source
    // would lose its runs.
    if (!IsCopy) {
        IDNameList.Clear();
        PositionList.clear();
        InlineList->Clear();
    }
    ReleasePageImage();
    PageImageName.clear();
    PageImageAsked = PageImageWaiting = false;
    FixedTiles = false;
    AnimList.clear();
    // The timer's parent is the surface; deleting it here stops it from calling AnimationTick on a
    // cleared page.
    delete AnimTimer;
    AnimTimer = nullptr;
    ImageMaps.clear();
    MissingImages.clear();
    Links.clear();
    HoverLink = nullptr;
    HoverImage = nullptr;
    LinkControlList.clear();
    if (!IsCopy) {
        Styles.Clear();
        ApplyFonts(FontSettings);
    }
    TabKeys.clear();
    ++ClearSerial;
    Clear(); // the sections, their runs and tab stops
    PanelList.clear();
    FormList.clear();
    AllControls.clear();
    SectionCount = 0;
    SelB = SelE = 0;
    // -1 means no caret.
    CaretPos = -1;
    StopTab = false;
    FirstLineTarget = nullptr;
}

void TSectionList::SetScrollY(int y) {
    // ScrollChanged makes the next Paint hide or move every control, panel and link tab control
    // whose flag the paint did not set again.
    ScrollY = y;
    ScrollChanged = true;
    for (TFormControlObj* c : AllControls) c->ShownThisPaint = false;
    for (TPanelObj* p : PanelList) p->ShownThisPaint = false;
    for (TFontObj* run : LinkControlList) run->TabShown = false;
}

void TSectionList::ApplyFonts(const TFontSettings& s) {
    // Copies the settings into the default style sheet; the fixed font name is cut to 32
    // characters.
    FontSettings = s;
    DefaultSheetSettings d;
    d.FontName = s.FontName;
    d.PreFontName = s.PreFontName;
    d.PointSize = s.FontSize;
    d.TextColor = s.FontColor;
    d.LinkColor = s.HotSpotColor;
    d.VisitedColor = s.VisitedColor;
    d.HoverColor = s.OverColor;
    d.LinkUnderline = s.UnderlineLinks;
    d.Charset = s.Charset;
    d.MarginWidth = s.MarginWidth;
    d.MarginHeight = s.MarginHeight;
    Styles.BuildDefaultSheet(d);
    SetFontSizeTables(s.FontSize);
    FixedFontName = s.PreFontName.substr(0, 32);
    HoverLinks = s.OverLinksActive;
    SetPageColor(s.Background);
}

void TSectionList::SetPageColor(ColorRef color) {
    // An unchanged colour neither calls the callback nor tells the viewer.
    if (PageColor == color) return;
    PageColor = color;
    if (OnPageColorChange) OnPageColorChange();
    if (Viewer && !IsCopy) Viewer->BackgroundChanged(color);
}

void TSectionList::SetPageImage(const std::string& name, const PositionRecArray& pos) {
    // Only records the name and position; PageBackgroundBitmap fetches the picture at the next
    // paint.
    ReleasePageImage();
    PageImageName = name;
    PageImagePos = pos;
    PageImageAsked = PageImageWaiting = false;
}

const TBitmap* TSectionList::PageBackgroundBitmap() {
    // Fetches at most once: PageImageAsked stops any repeat until SetPageImage or ClearDocument
    // resets it, except while the picture is still awaited.
    if (ImagesShown && !PageImageName.empty() && !PageImage && !PageImageAsked) {
        std::string name = PageImageName;
        // With no request handler the viewer expands the name against the document path; with
        // handlers, OnImageNameExpand may rewrite it.
        if (!OnBitmapRequest && !OnImageRequest) {
            if (Viewer) name = Viewer->ExpandDocumentPath(name);
        } else if (OnImageNameExpand) {
            OnImageNameExpand(PageImageName, name);
        }
        Transparency t = itrNone;
        bool waiting = false, from_cache = false;
        const TBitmap* mask = nullptr;
        if (TImage* img = FetchBitmap(name, t, waiting, from_cache, mask)) {
            // The key is formed the same way as in FetchBitmap, so ReleasePageImage lowers the
            // usage of the right cache entry.
            PageImageKey = UpperCase(TrimView(name));
            if (img->bitmap) {
                PageImage = img->bitmap.get();
                PageImageMask = mask;
            } else if (img->gif) {
                PageImage = &img->gif->GetMergedBitmap();
                PageImageMask = img->gif->MergedMask();
            }
        }
        // A picture still awaited is asked for again at the next paint; once
        // it comes, the whole view is painted again, not only the part that
        // asked.
        if (waiting) {
            PageImageWaiting = true;
            return nullptr;
        }
        // Repaints only when a picture that had been awaited has now arrived.
        if (PageImageWaiting && PageImage && Viewer && !IsCopy) Viewer->Invalidate();
        PageImageWaiting = false;
    }
    PageImageAsked = true;
    return PageImage;
}

std::unique_ptr<TBitmap> TSectionList::ReadImageFile(const std::string& name, Transparency& transparent,
                                                     std::unique_ptr<TBitmap>& mask) {
    // A ".gif" extension, matched without regard to case, reads the file as a GIF; any other goes
    // to LoadImageFromFile. Any exception while reading gives nullptr.
    mask.reset();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && SameText(std::string_view(name).substr(dot), ".gif")) {
        bool single = false;
        std::unique_ptr<TGIFImage> gif;
        try {
            gif = GifImageFromFile(name, single);
        } catch (const std::exception&) {
            return nullptr;
        }
        if (!gif) return nullptr;
        // The merged frame is copied because the GIF object is freed on return.
        auto bitmap = std::make_unique<TBitmap>(gif->GetMergedBitmap());
        if (gif->IsTransparent && gif->MergedMask()) {
            mask = std::make_unique<TBitmap>(*gif->MergedMask());
            transparent = itrIntrinsic;
        } else if (transparent == itrLLCorner) {
            mask = GetImageMask(*bitmap, false, 0);
        }
        return bitmap;
    }
    return LoadImageFromFile(name, transparent, mask);
}

namespace {

// A transparent GIF's merged mask goes with it.
void TakeGifMask(const TImage& image, std::unique_ptr<TBitmap>& m, Transparency& kind) {
    if (image.gif && image.gif->IsTransparent && image.gif->MergedMask()) {
        m = std::make_unique<TBitmap>(*image.gif->MergedMask());
        kind = itrIntrinsic;
    }
}

// A picture read from its file. An animated GIF keeps its frames, so that it
// moves as one handed over in a stream does; a still one is read as a picture.
void ImageFromFile(const std::string& url, TImage& image, Transparency& kind,
                   std::unique_ptr<TBitmap>& m) {
    const size_t dot = url.rfind('.');
    if (dot != std::string::npos && SameText(std::string_view(url).substr(dot), ".gif")) {
        // After the call `single` tells whether the file has only one frame; such a GIF is dropped
        // and read again below as a plain picture.
        bool single = true;
        try {
            image.gif = GifImageFromFile(url, single);
        } catch (const std::exception&) {
            image.gif.reset();
        }
        if (image.gif && single) image.gif.reset();
        TakeGifMask(image, m, kind);
    }
    // Runs when the file is not a GIF, when reading it failed, or when it had one frame.
    if (!image.gif) image.bitmap = TSectionList::ReadImageFile(url, kind, m);
}

// A picture in a stream the host handed over, known by its first bytes.
void ImageFromStream(TStream& stream, TImage& image, Transparency& kind,
                     std::unique_ptr<TBitmap>& m) {
    // The first eight bytes tell the kind; the stream is rewound before and after, so the loader
    // reads from byte 0. A short stream is sniffed on what it has, and a negative count on none.
    char head[8] = {};
    stream.SetPosition(0);
    const int64_t got = stream.Read(head, sizeof head);
    stream.SetPosition(0);
    const int k = KindOfImage(std::string_view(head, static_cast<size_t>(std::max<int64_t>(0, got))));
    // Both GIF kinds are kept as GIF objects, single-frame or not; anything else becomes a bitmap.
    if (k == ikGif87 || k == ikGif89) {
        try {
            bool single = false;
            image.gif = GifImageFromStream(stream, single);
        } catch (const std::exception&) {
            image.gif.reset();
        }
        TakeGifMask(image, m, kind);
    } else {
        image.bitmap = LoadImageFromStream(&stream, kind, m);
    }
}

} // namespace

TImage* TSectionList::FetchBitmap(const std::string& url, Transparency& transparent, bool& waiting, bool& from_cache,
                                  const TBitmap*& mask) {
    waiting = false;
    from_cache = false;
    mask = nullptr;
    if (!BitmapList) return nullptr;
    // Cache key: trimmed and upper-cased, so " a.gif" and "A.GIF" share one entry.
    const std::string key = UpperCase(TrimView(url));
    if (const int i = BitmapList->IndexOf(key); i >= 0) {
        TBitmapItem& item = BitmapList->Item(i);
        TImage* img = BitmapList->GetImage(i);
        from_cache = true;
        if (img->bitmap) {
            // A cached picture with its own or a colour transparency reports it back. A cached
            // bitmap asked for with itrLLCorner gets its mask built once and stored with the
            // entry.
            if (item.Transp == itrIntrinsic || item.Transp == itrColor) {
                transparent = item.Transp;
            } else if (transparent == itrLLCorner && !item.Mask) {
                item.Mask = GetImageMask(*img->bitmap, false, 0);
                item.Transp = itrLLCorner;
            }
        }
        mask = item.Mask.get();
        return img;
    }

    TImage image;
    std::unique_ptr<TBitmap> m;
    Transparency kind = transparent;
    // With no request handler the picture is read from its file. Otherwise OnBitmapRequest is
    // tried first, then OnImageRequest.
    if (!OnBitmapRequest && !OnImageRequest) {
        ImageFromFile(url, image, kind, m);
    } else {
        if (OnBitmapRequest) {
            std::unique_ptr<TBitmap> b;
            // A colour left at -1 means the host gave no transparent colour; any other colour
            // becomes a mask and makes the picture intrinsically transparent.
            ColorRef color = static_cast<ColorRef>(-1);
            if (OnBitmapRequest(url, b, color) && b) {
                if (color != static_cast<ColorRef>(-1)) {
                    m = GetImageMask(*b, true, ui::to_qrgb(color));
                    kind = itrIntrinsic;
                } else if (kind == itrLLCorner) {
                    m = GetImageMask(*b, false, 0);
                }
                image.bitmap = std::move(b);
            }
        }
        if (!image && OnImageRequest) {
            std::unique_ptr<TStream> stream;
            bool wait = false;
            OnImageRequest(url, stream, wait);
            // An awaited picture is not cached, so a later call asks for it again.
            if (wait) {
                waiting = true;
                return nullptr;
            }
            // No stream means read the file at the expanded path; an empty stream gives no
            // picture.
            if (!stream) {
                const std::string name = Viewer ? Viewer->ExpandDocumentPath(url) : url;
                image.bitmap = ReadImageFile(name, kind, m);
            } else if (stream->Size() > 0) {
                ImageFromStream(*stream, image, kind, m);
            }
        }
    }
    // A failed load is not cached either, so the next request tries again.
    if (!image) return nullptr;
    auto item = std::make_unique<TBitmapItem>();
    item->MImage = std::move(image);
    item->Mask = std::move(m);
    item->Transp = kind;
    // The caller learns the transparency that was actually found.
    transparent = kind;
    const int i = BitmapList->AddObject(key, std::move(item));
    TBitmapItem& stored = BitmapList->Item(i);
    mask = stored.Mask.get();
    return &stored.MImage;
}

// ------------------------------------------------------------------ layout

int TSectionList::Layout(ui::HtmlCanvas& canvas, int y, int awidth, int aheight, int& max_width, int& curs) {
    // Counts the layouts and stops the animations; form controls are sized before the sections
    // measure them.
    ++LayoutCount;
    TableNestLevel = 0;
    InLogic2 = false;
    if (AnimTimer) AnimTimer->stop();
    for (const auto& form : FormList) form->SizeControls(canvas);
    canvas.SetTextJustification(0, 0);

    // TabKeys entries come first, then every other tab-focusable descendant of the surface in its
    // present focus-chain order; each widget is then chained to the next.
    if (!TabKeys.empty() && Surface) {
        // Objects with a tab index come first in the tab order, by index.
        std::vector<QWidget*> order;
        for (const auto& [key, entry] : TabKeys) {
            QWidget* w = entry.link ? entry.link->TabControl.data() : entry.control ? entry.control->Control() : nullptr;
            if (w) order.push_back(w);
        }
        for (QWidget* w = Surface->nextInFocusChain(); w && w != Surface; w = w->nextInFocusChain())
            if (Surface->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
                std::find(order.begin(), order.end(), w) == order.end())
                order.push_back(w);
        for (size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    }
    // The keys serve one layout: any added later take effect at the next Layout.
    TabKeys.clear();

    const int h = TCell::Layout(canvas, y, awidth, aheight, max_width, curs);

    // Every animated GIF restarts at frame 1; only the viewer's own document animates.
    for (TGIFImage* gif : AnimList) {
        gif->SetAnimate(false);
        gif->SetCurrentFrame(1);
        if (!IsCopy) gif->SetAnimate(true);
    }
    if (!IsCopy) {
        // The timer is made once, with a first interval of 50 ms that AnimationTick shortens to 40
        // ms; it runs only while some GIF is animated.
        if (!AnimTimer) {
            AnimTimer = new QTimer(Surface);
            AnimTimer->setInterval(50);
            QObject::connect(AnimTimer, &QTimer::timeout, [this] { AnimationTick(); });
        }
        if (AnimList.empty())
            AnimTimer->stop();
        else
            AnimTimer->start();
    }
    ShowFormControls();
    // Positions are registered only while the list is empty, that is, once after each clearing.
    if (PositionList.empty() && !IsCopy) RegisterPositions();
    return h;
}

int TSectionList::DoLayout(ui::HtmlCanvas& canvas, int width, int page_height, int& max_width) {
    // Lays out from the top; the cursor result is discarded.
    int curs = 0;
    return Layout(canvas, 0, width, page_height, max_width, curs);
}

void TSectionList::AnimationTick() {
    if (IsCopy) return;
    try {
        // Only GIFs that the last paint marked visible advance. An exception is reported through
        // the viewer instead of escaping the timer callback.
        for (TGIFImage* gif : AnimList)
            if (gif->Visible) gif->CheckTime(Surface);
        if (AnimTimer) AnimTimer->setInterval(40);
    } catch (const std::exception& e) {
        if (Viewer) Viewer->ShowError(e.what());
    }
}

void TSectionList::ShowFormControls() {
    if (IsCopy) return;
    // A control that was not painted is moved to x = -4000, keeping its y, and shown, so it stays
    // alive but off screen.
    for (TFormControlObj* c : AllControls) {
        QWidget* w = c->Control();
        if (!w || c->ShownThisPaint) continue;
        w->move(-4000, w->y());
        w->show();
    }
    for (TPanelObj* p : PanelList) p->HideIfNotShown();
}

// ------------------------------------------------------------------- paint

int TSectionList::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, int w, int x, int y, int xref, int yref) {
    // PageEndY is the bottom of the painted area in document coordinates: ScrollY plus the rect's
    // bottom.
    PageEndY = ScrollY + arect.Bottom;
    PageShortened = false;
    PageEmpty = true;
    if (AnimTimer) AnimTimer->stop();
    // Every GIF is first marked hidden; those the sections paint mark themselves visible for
    // AnimationTick.
    for (TGIFImage* gif : AnimList) gif->Visible = false;
    DeferredImages.Clear();
    const int result = TCell::Paint(canvas, arect, w, x, y, xref, yref);
    // Pictures deferred during the cell's paint are drawn after it.
    DeferredImages.FlushImages();
    // After a scroll, controls and link tab controls that this paint did not show are moved off
    // screen or hidden.
    if (ScrollChanged && !IsCopy) {
        ShowFormControls();
        for (TFontObj* run : LinkControlList)
            if (run->TabControl && !run->TabShown && run->TabControl->isVisible()) run->TabControl->hide();
        ScrollChanged = false;
    }
    if (AnimTimer && !AnimList.empty()) AnimTimer->start();
    return result;
}

int TSectionList::Draw(ui::HtmlCanvas& canvas, const ui::Rect& arect, int clip_width, int x) {
    return Paint(canvas, arect, clip_width, x, 0, 0, 0);
}

// --------------------------------------------------------------- hit tests

int TSectionList::UrlAtPoint(ui::HtmlCanvas& canvas, int x, int y, TUrlTarget& url, TFormControlObj*& control,
                             std::string& title) {
    TFontObj* old_link = HoverLink;
    TFloatingObj* old_image = HoverImage;
    // Hover is cleared before the hit test so the cell's test sets only what is under the point;
    // the result is compared with the previous hover.
    HoverLink = nullptr;
    HoverImage = nullptr;
    const int result = TCell::UrlAtPoint(canvas, x, y, url, control, title);
    // Links light up only when hover links are on or the sheet uses hover colours; images change
    // hover state always: 0 none, 1 over, 2 pressed.
    if ((HoverLinks || Styles.HoverColorsUsed) && HoverLink != old_link) {
        TFontObj* now = HoverLink;
        if (old_link) SetHoverLink(old_link, false);
        if (now) SetHoverLink(now, true);
        HoverLink = now;
        if (Viewer) Viewer->Invalidate();
    }
    if (HoverImage != old_image) {
        if (old_image) old_image->SetHover(0);
        if (HoverImage) HoverImage->SetHover(ImagePressed ? 2 : 1);
    }
    return result;
}

void TSectionList::SetHoverLink(TFontObj* link, bool on) {
    // A link split over neighbouring runs with the same ID changes as one, scanning forward and
    // back from the found run; a run not in Links changes alone.
    const auto it = std::find(Links.begin(), Links.end(), link);
    if (it == Links.end()) {
        link->SetHover(on);
        return;
    }
    const int id = link->UrlTarget.ID;
    for (auto k = it; k != Links.end() && (*k)->UrlTarget.ID == id; ++k) (*k)->SetHover(on);
    for (auto k = it; k != Links.begin() && (*std::prev(k))->UrlTarget.ID == id;) (*--k)->SetHover(on);
}

void TSectionList::SetImagePressed(bool pressed) {
    ImagePressed = pressed;
    if (HoverImage) {
        HoverImage->SetHover(pressed ? 2 : 1);
        if (Viewer) Viewer->Invalidate();
    }
}

void TSectionList::ClearHover() {
    if (!HoverLink && !HoverImage) return;
    if (HoverLink) SetHoverLink(HoverLink, false);
    if (HoverImage) HoverImage->SetHover(0);
    HoverLink = nullptr;
    HoverImage = nullptr;
    if (Viewer) Viewer->Invalidate();
}

TSectionBase* TSectionList::SectionAtY(int y, int& section_y, int& index) {
    // Gives the last registered section whose top is at or above y: tops 0, 100 and 250 with y=180
    // give index 1 and section_y 100. With none, index is -1 and section_y is left untouched.
    for (int i = static_cast<int>(PositionList.size()) - 1; i >= 0; --i) {
        TSectionBase* s = PositionList[static_cast<size_t>(i)];
        if (s->GetYPosition() <= y) {
            section_y = s->GetYPosition();
            index = i;
            return s;
        }
    }
    index = -1;
    return nullptr;
}

std::unique_ptr<TFormData> TSectionList::CollectFormData() const {
    // No forms gives nullptr; otherwise one list of pairs per form, in form order.
    if (FormList.empty()) return nullptr;
    auto data = std::make_unique<TFormData>();
    for (const auto& form : FormList) data->push_back(form->CollectPairs());
    return data;
}

void TSectionList::RestoreFormData(const TFormData& data) {
    // Restores by position; entries beyond the shorter of the two lists are ignored.
    const size_t n = std::min(data.size(), FormList.size());
    for (size_t i = 0; i < n; ++i) FormList[i]->RestorePairs(data[i]);
}

int TSectionList::SourceToDocPos(int source_pos, bool prev) {
    const int p = TCellBasic::SourceToDocPos(source_pos, prev);
    // A position that cannot be mapped (negative) becomes PosCount, the end of the document.
    return p >= 0 ? p : PosCount;
}

bool TSectionList::CursorToXY(ui::HtmlCanvas* canvas, int pos, int& x, int& y) {
    // A position at or past the end takes the last character's point 15 pixels lower: with
    // PosCount 500, pos 520 gives the point of 499 with y + 15.
    if (pos >= PosCount && PosCount > 0) {
        if (!TCellBasic::CursorToXY(canvas, PosCount - 1, x, y)) return false;
        y += 15;
        return true;
    }
    return TCellBasic::CursorToXY(canvas, pos, x, y);
}

// ------------------------------------------------------------------- links

void TSectionList::AddLink(TFontObj* run) {
    // The same run added twice in a row is kept once.
    if (!Links.empty() && Links.back() == run) return;
    Links.push_back(run);
}

void TSectionList::LinkGone(TFontObj* run) {
    if (HoverLink == run) HoverLink = nullptr;
    const auto at = std::find(Links.begin(), Links.end(), run);
    // The tab control passes only to a later run of the same link that has none of its own; the
    // control list and tab keys then name the heir in place of the removed run.
    if (run->TabControl) {
        // The link's tab stop passes to its next run, if one is left.
        TFontObj* heir = nullptr;
        if (at != Links.end())
            for (auto k = std::next(at); k != Links.end(); ++k)
                if ((*k)->UrlTarget.ID == run->UrlTarget.ID && *k != run) {
                    heir = *k;
                    break;
                }
        if (heir && !heir->TabControl) {
            heir->TabControl = run->TabControl;
            heir->TabControl->Owner = heir;
            heir->Focused = run->Focused;
            run->TabControl = nullptr;
            std::replace(LinkControlList.begin(), LinkControlList.end(), run, heir);
            for (auto& [key, entry] : TabKeys)
                if (entry.link == run) entry.link = heir;
        }
    }
    // The run is removed from Links, from the link control list and from every tab key that names
    // it.
    if (at != Links.end()) Links.erase(std::remove(Links.begin(), Links.end(), run), Links.end());
    LinkControlList.erase(std::remove(LinkControlList.begin(), LinkControlList.end(), run), LinkControlList.end());
    for (auto it = TabKeys.begin(); it != TabKeys.end();)
        it = it->second.link == run ? TabKeys.erase(it) : std::next(it);
}

void TSectionList::LinkFocus(TFontObj* owner, bool on) {
    const auto it = std::find(Links.begin(), Links.end(), owner);
    // Focus goes to the run and to the following runs with the same ID (forward only, unlike
    // hover). Gaining focus scrolls the view to the run.
    if (it == Links.end()) {
        owner->Focused = on;
    } else {
        for (auto k = it; k != Links.end() && (*k)->UrlTarget.ID == owner->UrlTarget.ID; ++k) (*k)->Focused = on;
    }
    if (Viewer) {
        if (on) Viewer->ScrollToObject(owner->YValue, true);
        Viewer->Invalidate();
    }
}

void TSectionList::AddTabKey(int tab_index, TFontObj* link, TFormControlObj* control) {
    const int count = static_cast<int>(TabKeys.size());
    // The count at insertion makes each key distinct, so entries with the same tab index all stay,
    // in the order they were added.
    TabKeys.insert({{tab_index, count}, TabEntry{link, control}});
}

// ------------------------------------------------------------- inline runs

void TSectionList::OpenCloseInline(int pos, const TProperties& props, bool start) {
    // An opening element records its source start, its style serial and its box values, converted
    // with zero width and height and the element's em and ex sizes.
    if (start) {
        InlineRec r;
        r.DocStart = pos;
        r.Ident = props.Serial;
        TMarginArray values;
        props.GetMarginValues(values);
        int auto_count = 0;
        ConvertMargins(values, 0, 0, props.EmSize, props.ExSize, auto_count, r.Box);
        // The background colour is kept in the box array with the converted lengths.
        r.Box[BackgroundColor] = static_cast<int>(props.GetBackgroundColor());
        // A side colour not given takes the element's text colour.
        for (int i = BorderTopColor; i <= BorderLeftColor; ++i) {
            const PropValue& v = values[static_cast<size_t>(i)];
            if (!IsInt(v) || AsInt(v) == NoValue) r.Box[static_cast<size_t>(i)] = AsInt(props.Props[Color]);
        }
        InlineList->Add(r);
        // Document positions are recomputed at the next RunStart or RunEnd.
        InlineList->PendingConvert = true;
    } else if (const int i = InlineList->LastOf(props.Serial); i >= 0) {
        InlineList->Items(i).DocEnd = pos;
        InlineList->PendingConvert = true;
    }
}

} // namespace htmlview
