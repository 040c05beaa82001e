#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <cmath>

#include "platform/qt/qt_drawing.h"
#include "platform/qt/qt_internal.h"
#include "platform/utf8.h"

namespace plat::qt {

// ---- text ----

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string str(const QString& s) {
    return s.toUtf8().toStdString();
}

// ---- fonts and dialog units ----

namespace {
constexpr double kScreenDpi = 96.0;  // template point sizes are laid out for this
constexpr int kSystemFontPixels = 13;

int pixelsForPoints(int pointSize) {
    return pointSize > 0 ? static_cast<int>(std::lround(pointSize * kScreenDpi / 72.0))
                         : kSystemFontPixels;
}
}  // namespace

QFont systemFont() {
    QFont f = QApplication::font();
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kSystemFontPixels);
    return f;
}

namespace {
// What the forms' lists and the reports put in their columns: a font is fixed-pitch for them when
// every one of these has the same advance and a line of them is that many advances wide, whatever
// the font file says of itself (some monospaced faces do not call themselves fixed-pitch, and a
// name may resolve to a face that only claims to be).
const QString& columnCharacters() {
    static const QString chars = QStringLiteral(
        "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "\u00C6\u00D8\u00C5\u00E6\u00F8\u00E5.,:;-+*/()=%<>_");
    return chars;
}

bool drawsFixedPitch(const QFont& font) {
    // Unrounded advances: on the screen a line is laid out from them, not from whole pixels.
    const QFontMetricsF fm(font);
    const QString& chars = columnCharacters();
    const qreal advance = fm.horizontalAdvance(chars.front());
    if (advance <= 0) return false;
    for (const QChar c : chars)
        if (!fm.inFont(c) || std::abs(fm.horizontalAdvance(c) - advance) > 0.01) return false;
    return std::abs(fm.horizontalAdvance(chars) - advance * chars.size()) < 0.5;
}
}  // namespace

int cellWidth(const QFontMetrics& fm) {
    const QString& chars = columnCharacters();
    return std::max(1, static_cast<int>(std::lround(fm.horizontalAdvance(chars) /
                                                    static_cast<double>(chars.size()))));
}

QFont templateFont(std::string_view name, int pointSize) {
    if (name.empty()) return systemFont();
    // The template fonts are fixed-pitch type faces, and the forms' lists line their columns up by
    // counting characters. The face the name resolves to is kept when it draws that way; otherwise
    // the desktop's fixed font, otherwise the first installed family that does.
    QFont f(qs(name));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(pixelsForPoints(pointSize));
    if (drawsFixedPitch(f)) return f;
    QStringList candidates{QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
    QStringList installed = QFontDatabase::families();
    installed.sort(Qt::CaseInsensitive);
    candidates += installed;
    for (const QString& family : candidates) {
        QFont c = f;
        c.setFamilies({family});
        if (drawsFixedPitch(c)) return c;
    }
    return f;
}

BaseUnits baseUnits(const QFont& font) {
    const QFontMetrics fm(font);
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    BaseUnits u;
    u.avgWidth = std::max(1, static_cast<int>(std::lround(fm.horizontalAdvance(letters) / 52.0)));
    u.height = std::max(1, fm.height());
    return u;
}

int BaseUnits::x(int du) const {
    return static_cast<int>(std::lround(du * avgWidth / 4.0));
}
int BaseUnits::y(int du) const {
    return static_cast<int>(std::lround(du * height / 8.0));
}

// ---- the platform's own state ----

PlatformImpl::PlatformImpl(const res::Bundle& b, Options o) : bundle(b), options(o) {
    focusConnection_ =
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* now) {
            if (!now) return;
            if (FormImpl* f = formOf(now)) f->qtFocusChanged(now);
        });
}

PlatformImpl::~PlatformImpl() {
    QObject::disconnect(focusConnection_);
}

QWidget* PlatformImpl::widgetOf(Window* w) const {
    if (!w) return nullptr;
    if (auto* f = dynamic_cast<FormImpl*>(w)) return f->dialog();
    if (auto* m = dynamic_cast<MainWindowImpl*>(w)) return m->frame();
    return nullptr;
}

FormImpl* PlatformImpl::formOf(const QWidget* w) const {
    if (!w) return nullptr;
    const QWidget* top = w->window();
    for (auto& [handle, form] : forms)
        if (form->dialog() == top) return form;
    return nullptr;
}

// ---- main window ----

class MainFrame final : public QMainWindow {
  public:
    explicit MainFrame(MainWindowImpl& w) : w_(w) { setFocusPolicy(Qt::StrongFocus); }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (w_.key(e->key(), e->modifiers(), e->text())) {
            e->accept();
            return;
        }
        QMainWindow::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        w_.closeRequested();
    }

  private:
    MainWindowImpl& w_;
};

namespace {
QPixmap pixmapOf(const res::Icon* icon) {
    if (!icon || icon->xpm.empty()) return {};
    std::vector<std::string> lines(icon->xpm.begin(), icon->xpm.end());
    std::vector<const char*> ptrs;
    ptrs.reserve(lines.size());
    for (const std::string& l : lines) ptrs.push_back(l.c_str());
    return QPixmap(ptrs.data());
}
}  // namespace

MainWindowImpl::MainWindowImpl(PlatformImpl& platform, const MainWindowSpec& def,
                               CommandProc command)
    : platform_(platform),
      spec_(def),
      command_(std::move(command)),
      handle_(platform.newHandle()),
      frame_(std::make_unique<MainFrame>(*this)) {
    frame_->setObjectName(qs(def.className));
    frame_->setWindowTitle(qs(def.title));
    frame_->setCursor(Qt::ArrowCursor);

    auto* inner = new QWidget(frame_.get());
    inner->setObjectName(QStringLiteral("inner"));
    QPalette pal = inner->palette();
    pal.setColor(QPalette::Window, Qt::white);
    inner->setPalette(pal);
    inner->setAutoFillBackground(true);
    inner->setCursor(Qt::ArrowCursor);
    frame_->setCentralWidget(inner);

    if (const res::Menu* menu = platform.bundle.findMenu(def.menu)) {
        for (const res::Popup& popup : menu->popups) {
            QMenu* m = frame_->menuBar()->addMenu(qs(popup.text));
            for (const res::MenuItem& item : popup.items) {
                if (item.text.empty()) {
                    m->addSeparator();
                    continue;
                }
                QAction* a = m->addAction(qs(item.text));
                a->setData(item.command);
                const int id = item.command;
                QObject::connect(a, &QAction::triggered, frame_.get(),
                                 [this, id] { this->command(id); });
            }
        }
    }
    keys_ = platform.bundle.findKeyTable(def.keyTable);

    const QPixmap icon = pixmapOf(platform.bundle.findIcon(def.icon));
    if (!icon.isNull()) {
        frame_->setWindowIcon(QIcon(icon));
        QApplication::setWindowIcon(QIcon(icon));
    }
    platform_.main = this;
}

MainWindowImpl::~MainWindowImpl() {
    if (platform_.main == this) platform_.main = nullptr;
}

QMainWindow* MainWindowImpl::frame() const {
    return frame_.get();
}
QWidget* MainWindowImpl::inner() const {
    return frame_->centralWidget();
}

void MainWindowImpl::repaint() {
    frame_->centralWidget()->update();
}

void MainWindowImpl::setTitle(const std::string& title) {
    frame_->setWindowTitle(qs(title));
}

void MainWindowImpl::post(int command) {
    if (quitCode_) return;
    queue_.push_back(command);
    if (depth_ == 0) scheduleDrain();
}

void MainWindowImpl::quit(int code) {
    if (!quitCode_) quitCode_ = code;
    if (depth_ == 0 && loop_) loop_->exit(*quitCode_);
}

// A menu item or a table key: queued like a posted command, so it never overtakes one.
void MainWindowImpl::command(int id) {
    post(id);
}

void MainWindowImpl::runCommand(int id) {
    ++depth_;
    if (command_) command_(*this, id);
    --depth_;
    afterCommand();
}

bool MainWindowImpl::key(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
    if (!keys_ || !platform_.modals.empty()) return false;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    for (const res::KeyEntry& k : keys_->keys) {
        bool hit = false;
        if (k.kind == res::KeyKind::Char) {
            hit = !ctrl && !alt && text.size() == 1 && text.at(0) == QChar(k.key);
        } else if (k.key >= static_cast<int>(res::VKey::F1) &&
                   k.key <= static_cast<int>(res::VKey::F12)) {
            const int want = Qt::Key_F1 + (k.key - static_cast<int>(res::VKey::F1));
            hit = qtKey == want && ctrl == k.ctrl && !alt && !shift;
        }
        if (hit) {
            command(k.command);
            return true;
        }
    }
    return false;
}

void MainWindowImpl::closeRequested() {
    if (depth_ > 0) return;
    if (spec_.closeCommand != 0)
        post(spec_.closeCommand);
    else
        quit(0);
}

void MainWindowImpl::afterCommand() {
    if (depth_ > 0) return;
    if (quitCode_) {
        if (loop_) loop_->exit(*quitCode_);
        return;
    }
    if (!queue_.empty()) scheduleDrain();
}

void MainWindowImpl::scheduleDrain() {
    if (drainScheduled_) return;
    drainScheduled_ = true;
    QMetaObject::invokeMethod(
        frame_.get(), [this] { drain(); }, Qt::QueuedConnection);
}

void MainWindowImpl::drain() {
    drainScheduled_ = false;
    if (quitCode_ || depth_ > 0 || queue_.empty()) return;
    const int c = queue_.front();
    queue_.pop_front();
    runCommand(c);
}

bool MainWindowImpl::idle() const {
    return depth_ == 0 && queue_.empty() && !drainScheduled_ && !quitCode_ && loop_ &&
           frame_->isVisible() && platform_.modals.empty();
}

int MainWindowImpl::run(const CreateProc& created) {
    if (created) created(*this);
    // The whole screen also where no window manager maximises windows.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
    if (quitCode_) {
        frame_->hide();
        return *quitCode_;
    }
    QEventLoop loop;
    loop_ = &loop;
    if (!queue_.empty()) scheduleDrain();
    const int code = loop.exec();
    loop_ = nullptr;
    frame_->hide();
    return quitCode_.value_or(code);
}

// ---- services ----

Platform::Platform(const res::Bundle& bundle, int& argc, char** argv, Options options) {
    if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
    installNorwegianTexts();
    d_ = std::make_unique<PlatformImpl>(bundle, options);
}

Platform::Platform(const res::Bundle& bundle, Options options)
    : d_(std::make_unique<PlatformImpl>(bundle, options)) {
    installNorwegianTexts();
}

Platform::~Platform() = default;

const char* Platform::defaultCaption() {
    return "Feil";
}

int Platform::runMainWindow(const MainWindowSpec& def, const CreateProc& created,
                            const CommandProc& command) {
    // The window class names the program to the desktop (the X window class).
    if (!def.className.empty()) QCoreApplication::setApplicationName(qs(def.className));
    MainWindowImpl window(*d_, def, command);
    const int code = window.run(created);
    if (d_->observer) d_->observer->mainWindowQuit(code);
    return code;
}

int Platform::openForm(Window* owner, const std::string& templateName, const FormProc& proc) {
    const res::Template* tpl = d_->bundle.findTemplate(templateName);
    if (!tpl) {
        qWarning("No form template named %s", templateName.c_str());
        return 0;
    }
    QWidget* parent = d_->widgetOf(owner);
    FormImpl form(*d_, *tpl, proc, parent);
    return form.run(parent);
}

Form* Platform::form(int handle) {
    auto it = d_->forms.find(handle);
    return it == d_->forms.end() || it->second->closed() ? nullptr : it->second;
}

Answer Platform::messageBox(Window* owner, const std::string& text,
                            const std::optional<std::string>& caption, Icon icon, Buttons buttons) {
    QWidget* parent = d_->widgetOf(owner);
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("message"));
    box.setWindowTitle(caption ? qs(*caption) : QString::fromUtf8(defaultCaption()));
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(text));
    switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    if (buttons != Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        yes = box.button(QMessageBox::Yes);
        no = box.button(QMessageBox::No);
        yes->setText(QStringLiteral("&Ja"));
        no->setText(QStringLiteral("&Nei"));
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No
                                                                : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    if (d_->observer) d_->observer->messageBoxOpening(text, caption, icon, buttons);
    {
        PlatformImpl::ModalScope scope(*d_, {Modal::Message, &box, nullptr, buttons});
        box.exec();
    }
    Answer a = Answer::Ok;
    if (buttons != Buttons::Ok) a = box.clickedButton() == yes ? Answer::Yes : Answer::No;
    if (d_->observer) d_->observer->messageBoxClosed(a);
    return a;
}

void Platform::beep() {
    QApplication::beep();
    if (d_->observer) d_->observer->beeped();
}

namespace {
QString filterLabel(const FileFilter& f) {
    const QString d = qs(f.description);
    const QString p = qs(f.pattern);
    if (p.isEmpty() || d.endsWith(QLatin1Char('(') + p + QLatin1Char(')'))) return d;
    return d + QStringLiteral(" (") + p + QLatin1Char(')');
}
constexpr std::size_t kMaxPathBytes = 255;  // what the programs' name buffers hold
}  // namespace

namespace {

// The chooser's detail view in Norwegian whatever the locale: the type of a file its filter takes
// as the program names it, other types in plain words, sizes and dates in Norwegian form. (The
// desktop's own words are English and its dates follow the locale: "MATLAB file", "2 Jan 2027
// 22:52:21".)
class NorwegianFileColumns final : public QIdentityProxyModel {
  public:
    NorwegianFileColumns(QStringList patterns, QString typeName, QObject* parent)
        : QIdentityProxyModel(parent),
          patterns_(std::move(patterns)),
          typeName_(std::move(typeName)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !fs || index.column() < 1 || index.column() > 3)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex src = mapToSource(index);
        const QFileInfo fi = fs->fileInfo(src);
        switch (index.column()) {
            case 1:
                return fi.isDir() ? QString() : fileSizeText(fi.size());
            case 2:
                return typeText(fi);
            default:
                return fs->lastModified(src).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        }
    }

  private:
    QString typeText(const QFileInfo& fi) const {
        if (fi.isDir()) return QStringLiteral("Mappe");
        if (!typeName_.isEmpty() && QDir::match(patterns_, fi.fileName())) return typeName_;
        const QString suffix = fi.suffix();
        return suffix.isEmpty() ? QStringLiteral("Fil") : suffix.toUpper() + QStringLiteral("-fil");
    }

    QStringList patterns_;
    QString typeName_;
};

}  // namespace

// "512 byte", "1,5 kB", "23 MB": decimal units, a comma, one decimal below 100.
QString fileSizeText(qint64 bytes) {
    if (bytes < 1000) return QString::number(bytes) + QStringLiteral(" byte");
    static const char* const units[] = {"kB", "MB", "GB", "TB", "PB"};
    double v = static_cast<double>(bytes);
    int u = -1;
    do {
        v /= 1000;
        ++u;
    } while (v >= 999.5 && u < 4);
    QString t = QString::number(v, 'f', v < 99.95 ? 1 : 0);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t + QLatin1Char(' ') + QLatin1String(units[u]);
}

std::optional<std::string> Platform::chooseOpenFile(Window* owner, const OpenFileRequest& request) {
    QFileDialog dlg(d_->widgetOf(owner), qs(request.title));
    dlg.setObjectName(QStringLiteral("fileChooser"));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!d_->options.nativeDialogs) dlg.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const FileFilter& f : request.filters) filters << filterLabel(f);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    if (!d_->options.nativeDialogs) {
        QStringList patterns;
        for (const FileFilter& f : request.filters)
            patterns += qs(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const res::TextResource* type = d_->bundle.findText(kFileTypeTextId);
        dlg.setProxyModel(
            new NorwegianFileColumns(patterns, type ? qs(type->text) : QString(), &dlg));
        // Sized for their own texts, which are longer than the desktop's: no type or date elided.
        // The name takes what is left.
        if (auto* tree = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            tree->header()->setStretchLastSection(false);
            tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column <= 3; ++column)
                tree->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    if (!request.startName.empty()) {
        const QString start = qs(request.startName);
        const QFileInfo fi(start);
        if (start.contains(QLatin1Char('/')) && fi.absoluteDir().exists())
            dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (d_->observer) d_->observer->fileChooserOpening(request);
    std::optional<std::string> chosen;
    {
        PlatformImpl::ModalScope scope(*d_, {Modal::FileChooser, &dlg});
        while (dlg.exec() == QDialog::Accepted) {
            const QStringList files = dlg.selectedFiles();
            if (files.isEmpty()) break;
            const QFileInfo fi(files.first());
            if (request.pathMustExist && !fi.absoluteDir().exists()) {
                QMessageBox::warning(&dlg, dlg.windowTitle(),
                                     QStringLiteral("Mappen «%1» finnes ikke.")
                                         .arg(QDir::toNativeSeparators(fi.absolutePath())));
                continue;
            }
            std::string full = str(QDir::toNativeSeparators(fi.absoluteFilePath()));
            // A name longer than the programs can hold fails the chooser, as a name cut short
            // would open another file.
            if (full.size() <= kMaxPathBytes) chosen = std::move(full);
            break;
        }
    }
    if (d_->observer) d_->observer->fileChooserClosed(chosen);
    return chosen;
}

std::optional<std::string> Platform::textResource(int id, int maxChars) {
    const res::TextResource* t = d_->bundle.findText(id);
    if (!t) return std::nullopt;
    return utf8::cut(t->text, maxChars, utf8::Invalid::Announced);
}

std::unique_ptr<Printer> Platform::printDialog(Window* owner, const PrintDialogRequest& request) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(kPrinterDpi);
    QPrintDialog dlg(printer.get(), d_->widgetOf(owner));
    dlg.setObjectName(QStringLiteral("printDialog"));
    if (request.minPage >= 1 && request.minPage <= request.maxPage)
        dlg.setMinMax(request.minPage, request.maxPage);
    if (request.fromPage >= dlg.minPage() && request.fromPage <= request.toPage &&
        request.toPage <= dlg.maxPage())
        dlg.setFromTo(request.fromPage, request.toPage);
    if (d_->observer) d_->observer->printDialogOpening(request);
    int rc = QDialog::Rejected;
    {
        PlatformImpl::ModalScope scope(*d_, {Modal::PrintDialog, &dlg});
        rc = dlg.exec();
    }
    if (rc != QDialog::Accepted) {
        if (d_->observer) d_->observer->printDialogClosed(nullptr);
        return nullptr;
    }
    // The job always prints once and whole, whatever page range or copies were chosen.
    printer->setPrintRange(QPrinter::AllPages);
    printer->setCopyCount(1);
    printer->setResolution(kPrinterDpi);
    if (d_->observer) d_->observer->printDialogClosed(printer.get());
    return std::make_unique<QtPrinter>(std::move(printer), d_.get());
}

Size Platform::screenSize() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {640, 480};
    const QSize z = s->geometry().size();
    return {z.width(), z.height()};
}

FileServices& Platform::files() {
    return localFiles();
}

}  // namespace plat::qt
