// Drawing on a QPainter: one surface for the screen and for paper, and the printer job.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <memory>

#include "platform/platform.h"

class QPaintDevice;
class QPrinter;

namespace plat::qt {

// A font asked for by cell height, average character width and escapement, in device units of
// the device it is drawn on.
QFont fontFor(const FontSpec& def, QPaintDevice* device);

// The fixed-pitch font a printer writes with when no font is chosen.
QFont printerDefaultFont(QPaintDevice* printer);

class PainterSurface final : public Surface {
  public:
    // defaultFont is what text uses until a font is selected.
    PainterSurface(QPainter& painter, const QFont& defaultFont);

    void selectPen(PenColor pen) override;
    void selectFont(const FontSpec& font) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void text(int x, int y, const std::string& s) override;

    QPoint position() const { return pos_; }

  private:
    QPainter& painter_;
    QPoint pos_;
    int escapement_ = 0;
};

class PlatformImpl;

// Must not outlive the platform that made it: it reports its job there.
class QtPrinter final : public Printer {
  public:
    QtPrinter(std::unique_ptr<QPrinter> printer, PlatformImpl* platform);
    ~QtPrinter() override;

    bool startDoc(const std::string& name) override;
    void newPage() override;
    void endDoc() override;
    Size pageSize() const override;  // the printable area
    FontMetrics defaultFont() const override;

    void selectPen(PenColor pen) override;
    void selectFont(const FontSpec& font) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void text(int x, int y, const std::string& s) override;

    QPrinter& qprinter() { return *printer_; }

    // A new page that starts as a new job's first page would: the default font and pen again.
    // For gathering several jobs into one document.
    void newPageAsNewJob();

  private:
    std::unique_ptr<QPrinter> printer_;
    PlatformImpl* platform_;
    std::string document_;
    int pages_ = 0;
    QPainter painter_;
    std::unique_ptr<PainterSurface> surface_;  // while a document is open
};

// The resolution every printer job is laid out in: the programs' printed layouts count in dots
// of a 300 dpi page.
inline constexpr int kPrinterDpi = 300;

// The least margin of a printed page on every side, in millimetres: 5 mm, the most that common
// printers cannot reach, and a little more for letters that rise above their font's ascent.
inline constexpr double kMinMarginMm = 6.0;

}  // namespace plat::qt
