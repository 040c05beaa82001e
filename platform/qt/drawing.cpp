#include <QFontMetrics>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_drawing.h"
#include "platform/qt/qt_internal.h"

namespace plat::qt {

QFont fontFor(const FontSpec& def, QPaintDevice* device) {
    QFont f = systemFont();
    if (def.height != 0) {
        const int h = std::abs(def.height);
        f.setPixelSize(h);
        // A positive height is the whole cell (ascent and descent); a negative one the
        // character height, which is what a pixel size means here.
        if (def.height > 0) {
            const QFontMetrics fm(f, device);
            if (fm.height() > 0)
                f.setPixelSize(
                    std::max(1, static_cast<int>(std::lround(double(h) * h / fm.height()))));
        }
    } else if (device) {
        f.setPixelSize(
            std::max(1, static_cast<int>(std::lround(device->logicalDpiY() * 10 / 72.0))));
    }
    if (def.width > 0) {
        const QFontMetrics fm(f, device);
        const int avg = fm.averageCharWidth();
        if (avg > 0)
            f.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * def.width / avg)), 1, 4000));
    }
    return f;
}

QFont printerDefaultFont(QPaintDevice* printer) {
    QFont f = templateFont("Courier", 10);
    // 11 points: about 60 lines of 90 characters on a sheet of A4.
    const int dpi = printer ? printer->logicalDpiY() : kPrinterDpi;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(dpi * 11 / 72.0))));
    // Whole dots per character, so that a line of n characters fills exactly n cells of the grid
    // the reports are laid out on.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

namespace {
// Solid, one device unit wide; a line stops short of its end point.
QPen solidPen(const QColor& c) {
    return QPen(c, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}
}  // namespace

PainterSurface::PainterSurface(QPainter& painter, const QFont& defaultFont) : painter_(painter) {
    painter_.setPen(solidPen(Qt::black));
    painter_.setFont(defaultFont);
}

void PainterSurface::selectPen(PenColor pen) {
    painter_.setPen(solidPen(pen == PenColor::Red ? QColor(255, 0, 0) : QColor(0, 0, 255)));
}

void PainterSurface::selectFont(const FontSpec& font) {
    painter_.setFont(fontFor(font, painter_.device()));
    escapement_ = font.escapement;
}

void PainterSurface::moveTo(int x, int y) {
    pos_ = QPoint(x, y);
}

void PainterSurface::lineTo(int x, int y) {
    const QPoint to(x, y);
    painter_.drawLine(pos_, to);
    pos_ = to;
}

void PainterSurface::text(int x, int y, const std::string& s) {
    // Text is black whatever pen draws the lines.
    painter_.save();
    painter_.setPen(solidPen(Qt::black));
    const QFontMetrics fm(painter_.font(), painter_.device());
    painter_.translate(x, y);
    if (escapement_ != 0) painter_.rotate(-escapement_ / 10.0);
    painter_.drawText(0, fm.ascent(), qs(s));
    painter_.restore();
}

QtPrinter::QtPrinter(std::unique_ptr<QPrinter> printer, PlatformImpl* platform)
    : printer_(std::move(printer)), platform_(platform) {
    // Every page is laid out on the printable area: drawing counts from its corner and the
    // layouts divide its size (pageSize()). Its margins are those the printer needs or was given,
    // and never less than kMinMarginMm, so that nothing is printed where a printer's rollers are
    // and a PDF file prints as it will on paper.
    printer_->setFullPage(false);
    QPageLayout layout = printer_->pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF given = layout.margins();
    const QMarginsF least = layout.minimumMargins();
    const double floor = kMinMarginMm * 72.0 / 25.4;
    auto side = [&](double a, double b) { return std::max({a, b, floor}); };
    const QMarginsF margins(side(given.left(), least.left()), side(given.top(), least.top()),
                            side(given.right(), least.right()),
                            side(given.bottom(), least.bottom()));
    printer_->setPageMargins(margins, QPageLayout::Point);
}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) {
        // A job that was never ended is not printed half.
        printer_->abort();
        painter_.end();
    }
}

bool QtPrinter::startDoc(const std::string& name) {
    if (painter_.isActive()) return false;
    printer_->setDocName(qs(name));
    const bool ok = painter_.begin(printer_.get());
    if (platform_ && platform_->observer) platform_->observer->printStarted(name, ok);
    if (!ok) return false;
    document_ = name;
    pages_ = 1;
    surface_ = std::make_unique<PainterSurface>(painter_, printerDefaultFont(printer_.get()));
    return true;
}

void QtPrinter::newPage() {
    if (painter_.isActive() && printer_->newPage()) ++pages_;
}

void QtPrinter::newPageAsNewJob() {
    if (!painter_.isActive()) return;
    newPage();
    surface_ = std::make_unique<PainterSurface>(painter_, printerDefaultFont(printer_.get()));
}

void QtPrinter::endDoc() {
    if (!painter_.isActive()) return;
    surface_.reset();
    painter_.end();
    if (platform_ && platform_->observer) platform_->observer->printEnded(document_, pages_);
}

Size QtPrinter::pageSize() const {
    const QRectF r = printer_->pageRect(QPrinter::DevicePixel);
    return {static_cast<int>(std::lround(r.width())), static_cast<int>(std::lround(r.height()))};
}

FontMetrics QtPrinter::defaultFont() const {
    const QFontMetrics fm(printerDefaultFont(printer_.get()), printer_.get());
    // The reports count character cells: the cell is what the characters advance, which in some
    // fixed-pitch faces is narrower than the width the font file gives as its average.
    return {fm.height(), std::max(0, fm.leading()), cellWidth(fm)};
}

void QtPrinter::selectPen(PenColor pen) {
    if (surface_) surface_->selectPen(pen);
}
void QtPrinter::selectFont(const FontSpec& font) {
    if (surface_) surface_->selectFont(font);
}
void QtPrinter::moveTo(int x, int y) {
    if (surface_) surface_->moveTo(x, y);
}
void QtPrinter::lineTo(int x, int y) {
    if (surface_) surface_->lineTo(x, y);
}
void QtPrinter::text(int x, int y, const std::string& s) {
    if (surface_) surface_->text(x, y, s);
}

}  // namespace plat::qt
