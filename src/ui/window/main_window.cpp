// TForm1: construction, start-up and shut-down.

#include "ui/window/main_window.h"

#include "base/tav_error.h"
#include "io/config_files.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/obstacles_dialog.h"
#include "ui/dialogs/free_space_dialog.h"
#include "ui/dialogs/coordinates_dialog.h"
#include "ui/dialogs/decibel_dialog.h"
#include "ui/link/chart_views.h"
#include "ui/window/command_panel.h"
#include "ui/window/command_runner.h"
#include "ui/window/data_warning_line.h"
#include "ui/window/dialog_service.h"
#include "ui/link/export_menu.h"
#include "ui/link/field_check_line.h"
#include "ui/window/geodata_hint.h"
#include "ui/pictures/height_map_image.h"
#include "ui/link/input_panel.h"
#include "ui/window/main_menu.h"
#include "ui/mapview/map_view.h"
#include "ui/network/network_window.h"
#include "ui/window/pointer_lock.h"
#include "ui/window/screen_room.h"
#include "ui/link/pointer_readouts.h"
#include "ui/link/results_view.h"
#include "ui/window/tav_logo.h"
#include "ui/window/welcome_panel.h"
#include "ui/window/window_style.h"

#include <QAction>
#include <QActionGroup>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

#include <filesystem>

namespace {

constexpr int kClientWidth = 1280;
constexpr int kClientHeight = 680;
constexpr int kLogoWidth = 96;
constexpr int kLogoHeight = 16;
constexpr int kIconSide = 64;
// The smallest window: the map and the input panel still side by side.
constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 480;

// A configuration file that could not be opened although it is there; one
// that is not there yet (a first run) is no damage and says nothing.
std::optional<QString> unopenedConfigMessage(std::string_view file)
{
    // With an error_code, exists() returns false instead of throwing, so a file whose state cannot
    // be read is treated as not there and gives no message.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(file), error))
        return std::nullopt;
    const QString name = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    return QStringLiteral("Файл «%1» поврежден: его не удалось прочитать.").arg(name);
}

// How far `frame` has to move to lie within `available` (its top left
// corner first, when it is the larger).
QPoint shiftOnto(const QRect& frame, const QRect& available)
{
    // Works on one axis: pull the start back until the end fits, then never let it go before the
    // first pixel. With a start of 1000, a length of 500 and a screen from 0 to 1280, min gives
    // 780 and the shift is -220. With a length of 1500, min gives -220, max raises it to 0, and
    // the frame lies at the screen's start with its far end outside.
    const auto shift = [](int start, int length, int first, int end) {
        return std::max(first, std::min(start, end - length)) - start;
    };
    // The ends are computed as left + width and top + height because QRect::right() and bottom()
    // are one pixel less.
    return {shift(frame.left(), frame.width(), available.left(), available.left() + available.width()),
            shift(frame.top(), frame.height(), available.top(), available.top() + available.height())};
}

}  // namespace

// The order of the steps matters: buildMenu() asks MapView1 for the provider names,
// connectHandlers() needs the widgets and menu_, and FormCreate() fills widgets that must exist by
// then. The runner gets no Qt parent, so the unique_ptr alone owns it.
TForm1::TForm1(TDialogService& dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), runner_(std::make_unique<TCommandRunner>())
{
    setObjectName("Form1");
    setWindowTitle("Мельдан  (TAV) v1.00");
    setWindowIcon(QIcon(paintTavLogo(QSize(kIconSide, kIconSide))));
    setFont(fontOfHeight(windowStyle::windowFontHeight));
    buildWindow();
    buildMenu();
    connectHandlers();
    FormCreate();
    createToolDialogs();
}

// Defaulted here, where the headers of the menu and the runner are included, so that the
// unique_ptr members delete complete types. Destroying the runner waits for a worker that is still
// busy.
TForm1::~TForm1() = default;

bool TForm1::commandRunning() const { return runner_->isRunning(); }

// Places every panel at fixed pixel coordinates inside one client widget. Several of them share a
// place on purpose, and Qt stacks later siblings above earlier ones, so the order of creation
// decides which is seen when more than one is visible.
void TForm1::buildWindow()
{
    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(kClientWidth, kClientHeight);
    setBackground(*client, windowStyle::silver);
    // The panels keep their places; a screen too small for the whole client
    // area (1280 x 720 with a desktop's panel and a title bar) scrolls it.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("ClientScroller");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setAlignment(Qt::AlignCenter);
    setBackground(*scroller, windowStyle::silver);
    // The scroll area takes ownership of the client and, not being widget-resizable, leaves it at
    // its fixed size, so the coordinates below hold at any window size.
    scroller->setWidget(client);
    setCentralWidget(scroller);

    MapView1 = new TMapView(client);
    MapView1->setObjectName("MapView1");
    MapView1->setGeometry(8, 8, 512, 512);
    // Created after MapView1, so it lies above the map once shown; until then it stays hidden.
    Image1 = new THeightMapImage(client);
    Image1->move(0, 8);
    Image1->hide();

    GroupBox2 = new TInputPanel(session_.inputData(), client);
    GroupBox2->setGeometry(528, 8, 256, 288);
    Label4 = new QLabel("Для расчетов необходима база GeoData.\nДля отображения карт - доступ к интернет.", client);
    Label4->setObjectName("Label4");
    Label4->setGeometry(528, 328, 256, 30);
    Label4->setFont(fontOfHeight(windowStyle::noteFontHeight, true));
    Label4->setAlignment(Qt::AlignCenter);
    setBackground(*Label4, windowStyle::paleGreen);
    // DataLine, StopLine and the check line share one rectangle, from y 298 to 382. It fills the
    // gap between the input panel, which ends at 296, and the results at 384, and covers Label4
    // (328 to 358) when one of them is shown.
    DataLine = new TDataWarningLine(client);
    DataLine->setGeometry(528, 298, 256, 84);
    StopLine = new QLabel(client);
    StopLine->setObjectName("StopLine");
    StopLine->setGeometry(528, 298, 256, 84);
    StopLine->setFont(fontOfHeight(windowStyle::noteFontHeight, true));
    StopLine->setAlignment(Qt::AlignCenter);
    StopLine->setWordWrap(true);
    setBackground(*StopLine, windowStyle::cream);
    StopLine->hide();
    // Over the note while a field is refused: the note is always true, the refusal is news.
    TFieldCheckLine& checkLine = GroupBox2->checkLine();
    checkLine.setGeometry(528, 298, 256, 84);
    checkLine.setFont(fontOfHeight(windowStyle::noteFontHeight, true));
    checkLine.setAlignment(Qt::AlignCenter);
    setBackground(checkLine, windowStyle::cream);
    // The check line comes from the input panel, which was made before the other lines at this
    // place; without raise() they would lie over it.
    checkLine.raise();
    GroupBox12 = new TResultsView(client);
    GroupBox12->setGeometry(528, 384, 256, 288);

    Chart1 = createProfileChart(client);
    Chart1->setGeometry(792, 8, 482, 328);
    Chart2 = createMarginChart(client);
    Chart2->setGeometry(792, 344, 482, 328);
    // Made after the charts and covering both: it starts at 8 like Chart1 and ends at 8 + 664 =
    // 672, where Chart2 ends (344 + 328).
    welcome_ = new TWelcomePanel(client);
    welcome_->setGeometry(792, 8, 482, 664);

    GroupBox1 = new TCommandPanel(client);
    GroupBox1->setGeometry(304, 528, 216, 144);
    GroupBox5 = new TReadoutPanel(client);
    GroupBox5->setGeometry(8, 528, 288, 120);
    Image2 = new QLabel(client);
    Image2->setObjectName("Image2");
    Image2->setGeometry(104, 656, kLogoWidth, kLogoHeight);
    Image2->setPixmap(paintTavLogo(QSize(kLogoWidth, kLogoHeight)));

    pointerLock_ = new TPointerLock(this);
    pointerLock_->watch(*MapView1);
    pointerLock_->watch(*Image1);
}

void TForm1::buildMenu()
{
    menu_ = std::make_unique<TMainMenu>(buildMainMenu(*menuBar(), MapView1->providerNames()));
    // Only after the menu is filled, since the window's full height includes the menu bar's size
    // hint.
    fitWindowToScreen();
}

// Never larger than the client area with the menu bar, and on a small screen
// no larger than what the screen leaves beside its panels and a title bar.
void TForm1::fitWindowToScreen()
{
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setMaximumSize(wholeWindowSize());
    // The minimum is applied last and so wins over the screen: with room for 700 x 600, boundedTo
    // gives 700 x 600 and expandedTo widens it to 800 x 600.
    resize(wholeWindowSize().boundedTo(roomOnScreen(*this)).expandedTo(minimumSize()));
}

// The client area is 680 high; a menu bar with a hint of 24 would make the whole window 1280 x
// 704.
QSize TForm1::wholeWindowSize() const { return {kClientWidth, kClientHeight + menuBar()->sizeHint().height()}; }

// The window opens whole wherever its screen has room for it, else as large
// as fits, and centred.
void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Those and later shows must not undo the place and size the user has chosen.
    if (placedOnScreen_ || event->spontaneous())
        return;
    // Set before resize() and move(), because moveEvent() ignores moves until this flag is true.
    placedOnScreen_ = true;
    resize(wholeWindowSize().boundedTo(roomOnScreenFramed(*this)).expandedTo(minimumSize()));
    // move() takes the top left corner, so half the frame is subtracted from the screen's centre.
    // On a 1920 x 1080 area at the origin, a 1280 x 740 frame gives (959, 539) - (639, 369) =
    // (320, 170).
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - QRect(QPoint(), frameGeometry().size()).center());
}

// A window manager frames the window after it is shown: a window that would
// then reach beyond the screen is made smaller and moved back onto it.
void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    const QWindow* handle = windowHandle();
    // Acts only when the frame margins differ from those last handled, so ordinary dragging partly
    // off the screen is left alone.
    if (!placedOnScreen_ || handle == nullptr || handle->frameMargins() == fittedFrame_)
        return;
    // Stored before the move() below, whose own move event then finds equal margins and returns
    // instead of repeating the correction.
    fittedFrame_ = handle->frameMargins();
    const QScreen* shown = screen();
    if (shown == nullptr || shown->availableGeometry().contains(frameGeometry()))
        return;
    resize(size().boundedTo(roomOnScreenFramed(*this)).expandedTo(minimumSize()));
    // frameGeometry() is read after the resize, so the shift is worked out for the reduced size.
    move(pos() + shiftOnto(frameGeometry(), shown->availableGeometry()));
}

// Links widget signals and menu actions to the form's handler methods. The form is the context
// object of each connection, so Qt drops them when it is destroyed and no lambda runs with a
// dangling this.
void TForm1::connectHandlers()
{
    connect(GroupBox1->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(GroupBox1->Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(GroupBox1->Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(GroupBox1->StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
    connect(GroupBox1, &TCommandPanel::zoneViewChosen, this, [this] { ZoneGridBoxChange(); });
    connect(welcome_, &TWelcomePanel::openFolderChosen, this, [this] { welcomeOpenFolderClick(); });
    connect(welcome_, &TWelcomePanel::fetchChosen, this, [this] { fetchGeoDataClick(); });
    connect(welcome_, &TWelcomePanel::buildChosen, this, [this] { buildGeoDataClick(); });

    connect(GroupBox2, &TInputPanel::stationMoved, this, [this] { redrawStationsAndPath(); });
    connect(GroupBox2, &TInputPanel::inputEdited, this, [this] { markResultsStale("изменены исходные данные"); });
    connect(MapView1, &TMapView::viewChanged, this, [this] { MapView1Change(); });
    connect(MapView1, &TMapView::zoomChanged, this, [this] { MapView1ZoomChange(); });
    connect(MapView1, &TMapView::pointerMoved, this, [this](int x, int y) { MapView1MouseMove(x, y); });
    connect(MapView1, &TMapView::buttonReleased, this,
            [this](Qt::MouseButton button, int x, int y) { MapView1MouseUp(button, x, y); });
    connect(Image1, &THeightMapImage::pointerMoved, this, [this](int x, int y) { Image1MouseMove(x, y); });
    connect(Image1, &THeightMapImage::buttonReleased, this,
            [this](Qt::MouseButton button, int x, int y) { Image1MouseUp(button, x, y); });

    const TMainMenu& menu = *menu_;
    // Takes a pointer to a member function without parameters; the lambda drops the checked flag
    // that triggered() carries.
    const auto onTrigger = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    onTrigger(menu.MenuItem12, &TForm1::MenuItem12Click);
    onTrigger(menu.MenuItem13, &TForm1::MenuItem13Click);
    onTrigger(menu.MenuItem14, &TForm1::MenuItem14Click);
    onTrigger(menu.openNetwork, &TForm1::openNetworkClick);
    onTrigger(menu.saveToNetwork, &TForm1::saveToNetworkClick);
    onTrigger(menu.addToNetwork, &TForm1::addToNetworkClick);
    // The format is copied into the lambda, so the connection does not depend on the item staying
    // where it is.
    for (const TExportItem& item : menu.exports->items())
        connect(item.action, &QAction::triggered, this, [this, format = item.format] { exportClick(format); });
    onTrigger(menu.MenuItem15, &TForm1::MenuItem15Click);
    onTrigger(menu.settings, &TForm1::settingsClick);
    onTrigger(menu.MenuItem21, &TForm1::MenuItem21Click);
    onTrigger(menu.MenuItem22, &TForm1::MenuItem22Click);
    onTrigger(menu.buildGeoData, &TForm1::buildGeoDataClick);
    onTrigger(menu.fetchGeoData, &TForm1::fetchGeoDataClick);
    onTrigger(menu.MenuItem23, &TForm1::MenuItem23Click);
    onTrigger(menu.MenuItem24, &TForm1::MenuItem24Click);
    connect(menu.antennas1, &QAction::triggered, this, [this] { antennasClick(1); });
    connect(menu.antennas2, &QAction::triggered, this, [this] { antennasClick(2); });
    onTrigger(menu.MenuItem71, &TForm1::MenuItem71Click);
    onTrigger(menu.MenuItem72, &TForm1::MenuItem72Click);
    for (std::size_t i = 0; i < menu.presets.size(); ++i) {
        // The same index serves both lists because buildMainMenu() adds one action per entry of
        // presets(), in order. The lambda keeps a reference, so presets() must return storage that
        // outlives the window.
        const TPreset& preset = presets()[i];
        connect(menu.presets[i], &QAction::triggered, this, [this, &preset] { presetClick(preset); });
    }
    // An action's text is the provider name given to buildMainMenu(), so it is enough to tell the
    // handler which one was chosen.
    for (QAction* provider : menu.providers)
        connect(provider, &QAction::triggered, this, [this, provider] { providerClick(provider->text()); });
}

// The dialogs are created once, after the main window, in this order, and are
// hidden between uses.
void TForm1::createToolDialogs()
{
    // The form is the Qt parent of all five dialogs and deletes them with itself.
    form2_ = new TForm2(dialogs_, this);
    form3_ = new TForm3(dialogs_, this);
    form4_ = new TForm4(this);
    form5_ = new TForm5(this);
    form6_ = new TForm6(this);
}

// Restores the last state from two configuration files: first the GeoData folder, then the input
// data, and from these sets up the map and the fields. A problem with the folder is reported and
// start-up goes on; a TavError while the input data are restored ends it early.
void TForm1::FormCreate()
{
    std::string geoDataPath;
    try {
        // There are three outcomes besides success: no file yet is silent, a file that is there
        // but could not be opened gives an information box, and a TavError gives an error box. In
        // each of them geoDataPath stays empty, which the code below treats as no folder set.
        const std::optional<std::string> configured = readGeoDataConfig();
        if (configured)
            geoDataPath = *configured;
        else if (const std::optional<QString> damaged = unopenedConfigMessage(kGeoDataConfigFile))
            dialogs_.showInformation(*damaged);
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
    }
    session_.setGeoDataPath(geoDataPath);
    MapView1->setCacheFolder(QString::fromStdString(tileCacheFolder(geoDataPath)));
    MapView1->setHint(geoDataMapHint(geoDataPath));
    // A first start has no folder to name; a folder gone since is named.
    if (const std::optional<QString> missing = missingGeoDataFolderProblem(geoDataPath))
        welcome_->showFor(geoDataPath.empty() ? QString() : *missing);
    readZoneView();

    try {
        const std::optional<TInputData> restored = readTavConfig(session_.inputData());
        if (restored) {
            session_.inputData() = *restored;
        } else {
            // The same distinction as for the folder: nullopt alone may just mean a first run, so
            // the file's existence decides whether to speak.
            if (const std::optional<QString> damaged = unopenedConfigMessage(kTavConfigFile))
                dialogs_.showInformation(*damaged);
            // A first start shows a map rather than a grey square.
            session_.inputData().mapProvider = MapView1->providerNames().front().toStdString();
        }
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
        // Leaves before the provider, zoom and markers are set from input data that could not be
        // restored.
        return;
    }

    const TInputData& input = session_.inputData();
    // Goes through the handler of the provider menu, so a restored provider is chosen in the same
    // way as one the user clicks.
    providerClick(QString::fromStdString(input.mapProvider));
    MapView1->setActive(true);
    MapView1->setZoom(input.mapZoom);
    MapView1->setDiskCacheEnabled(true);
    centreMapOnStations();
    MapView1ZoomChange();
    SetID();
    hidePointerLabels();
    // Stations are counted from 1 here, as in antennasClick(1) and antennasClick(2), so indices 1
    // and 2 are the two ends of the path.
    AddLine(false, input.latitude[1], input.longitude[1], input.latitude[2], input.longitude[2]);
    placeStationMarkers();
}

// Saves the session's input data for the next start. A failed write is reported but does not keep
// the window open.
void TForm1::FormClose()
{
    try {
        writeTavConfig(session_.inputData());
    } catch (const TavError& error) {
        showError(QString::fromUtf8(error.what()));
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Asked first because the user may still cancel here: on a refusal nothing has been written
    // and a running command goes on undisturbed.
    if (network_ != nullptr && !network_->askToKeepChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    // Only asks the worker to stop and does not wait; the waiting happens when the runner is
    // destroyed.
    runner_->requestStop();
    event->accept();
}

// close() sends the same close event as the title bar's button, so unsaved network changes are
// asked about here too.
void TForm1::MenuItem15Click() { close(); }

void TForm1::showError(const QString& message) { dialogs_.showError(message); }

bool TForm1::GetID() { return GroupBox2->GetID(); }

void TForm1::SetID() { GroupBox2->SetID(); }
