#include "ui/dialogs/fetch_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <memory>

#include "core/number_format.h"
#include "base/tav_error.h"
#include "geodata/area_fetch.h"
#include "io/config_files.h"
#include "terrain/tiles.h"
#include "ui/window/command_runner.h"
#include "ui/window/dialog_service.h"
#include "ui/window/named_widgets.h"

namespace {

constexpr const char* kBoundsWhat = "Область";

QString boundsText(const TMapEdges& area) {
    const auto degrees = [](double value) { return QString::fromStdString(formatGeneral(value, 8)); };
    return degrees(area.north) + "," + degrees(area.south) + "," + degrees(area.east) + "," + degrees(area.west);
}

QString summaryText(const TFetchSummary& s) {
    int sea = 0, failed = 0;
    for (const TFetchedTile& t : s.tiles) {
        sea += t.terrain.outcome == TFetchOutcome::Sea || t.landCover.outcome == TFetchOutcome::Sea;
        failed += t.terrain.outcome == TFetchOutcome::Failed || t.landCover.outcome == TFetchOutcome::Failed;
    }
    QString text = QString("Плиток: %1, с морем: %2, не загружено: %3, прочитано %4 МБ")
                       .arg(s.tiles.size())
                       .arg(sea)
                       .arg(failed)
                       .arg(QString::fromStdString(formatHundredths(static_cast<double>(s.bytesRead) / 1e6)));
    if (s.stopped) return text + " — остановлено.";
    if (failed > 0) return text + ". Загрузите ещё раз: загрузятся только недостающие плитки.";
    return text + ". Готово.";
}

}  // namespace

TFetchDialog::TFetchDialog(TDialogService& dialogs, const TMapEdges& mapArea, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), runner_(new TCommandRunner(this)) {
    setObjectName("FetchDialog");
    setWindowTitle("Загрузить данные для области");
    bounds_ = namedWidget<QLineEdit>("boundsEdit", this);
    dem_ = namedWidget<QComboBox>("demChoice", this);
    dem_->addItem("Copernicus DEM GLO-30 (1″)");
    dem_->addItem("Copernicus DEM GLO-90 (3″)");
    outFolder_ = namedWidget<QLineEdit>("outFolder", this);
    tiles_ = namedWidget<QListWidget>("tileList", this);
    progress_ = namedWidget<QProgressBar>("progressBar", this);
    status_ = namedWidget<QLabel>("statusLabel", this);
    status_->setWordWrap(true);
    auto* chooseFolder = namedButton("chooseFolderButton", "Папка…", this);
    fetchButton_ = namedButton("fetchButton", "Загрузить", this);
    stopButton_ = namedButton("stopButton", "Стоп", this);
    useFolderButton_ = namedButton("useFolderButton", "Сделать текущей папкой GeoData", this);

    setMinimumWidth(640);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Область (север,юг,восток,запад, градусы; по умолчанию — видимая на карте):", this), 0, 0, 1, 2);
    layout->addWidget(bounds_, 1, 0, 1, 2);
    layout->addWidget(new QLabel("Рельеф:", this), 2, 0, 1, 2);
    layout->addWidget(dem_, 3, 0, 1, 2);
    layout->addWidget(new QLabel("Земной покров: ESA WorldCover 10 м (2021). Карты МСЭ-R — из программы.", this), 4, 0, 1, 2);
    layout->addWidget(new QLabel("Папка GeoData:", this), 5, 0, 1, 2);
    layout->addWidget(outFolder_, 6, 0);
    layout->addWidget(chooseFolder, 6, 1);
    layout->addWidget(new QLabel("Плитки области:", this), 7, 0, 1, 2);
    layout->addWidget(tiles_, 8, 0, 1, 2);
    layout->addWidget(progress_, 9, 0, 1, 2);
    layout->addWidget(status_, 10, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fetchButton_, stopButton_, useFolderButton_}) buttons->addWidget(b);
    layout->addLayout(buttons, 11, 0, 1, 2);

    connect(bounds_, &QLineEdit::textChanged, this, &TFetchDialog::listTiles);
    connect(chooseFolder, &QPushButton::clicked, this, &TFetchDialog::chooseFolderClick);
    connect(fetchButton_, &QPushButton::clicked, this, &TFetchDialog::fetchClick);
    connect(stopButton_, &QPushButton::clicked, this, &TFetchDialog::stopClick);
    connect(useFolderButton_, &QPushButton::clicked, this, &TFetchDialog::useFolderClick);
    bounds_->setText(boundsText(mapArea));
    useFolderButton_->setEnabled(false);
    setRunning(false);
}

// The tiles of the typed area, or why it is not an area.
void TFetchDialog::listTiles() {
    tiles_->clear();
    try {
        const TGeoBounds area = parseBounds(bounds_->text().trimmed().toStdString(), kBoundsWhat);
        for (const TTileCorner& t : tilesTouchedBy(area))
            tiles_->addItem(QString::fromStdString(tileName(t.latDeg, t.lonDeg)));
        status_->setText(QString("Плиток по 1°: %1").arg(tiles_->count()));
    } catch (const TavError& error) {
        status_->setText(QString::fromUtf8(error.what()));
    }
}

void TFetchDialog::useMirror(const std::string& demBase, const std::string& landCoverBase) {
    demBase_ = demBase;
    landCoverBase_ = landCoverBase;
}

void TFetchDialog::chooseFolderClick() {
    if (const std::optional<QString> folder = dialogs_.askFolder(outFolder_->text())) outFolder_->setText(*folder);
}

void TFetchDialog::fetchClick() {
    if (runner_->isRunning()) return;
    TFetchRequest request;
    try {
        request.bounds = parseBounds(bounds_->text().trimmed().toStdString(), kBoundsWhat);
    } catch (const TavError& error) {
        return dialogs_.showError(QString::fromUtf8(error.what()));
    }
    request.outFolder = outFolder_->text().trimmed().toStdString();
    if (request.outFolder.empty()) return dialogs_.showError("Не задана папка GeoData, куда загружать.");
    request.dem = dem_->currentIndex() == 0 ? TDemProduct::Glo30 : TDemProduct::Glo90;
    request.demBase = demBase_;
    request.landCoverBase = landCoverBase_;
    const auto count = static_cast<int>(tilesTouchedBy(request.bounds).size());
    if (count > kTilesWithoutAsking &&
        !dialogs_.askYesNo(QString("Область занимает %1 плиток по 1°: загрузка прочитает из сети сотни мегабайт и "
                                   "может идти долго. Загрузить?").arg(count)))
        return;
    listTiles();
    auto summary = std::make_shared<TFetchSummary>();
    useFolderButton_->setEnabled(false);
    setRunning(true);
    TCommandRunner* runner = runner_;
    const auto work = [this, runner, request, summary](std::stop_token stop) {
        *summary = fetchArea(request, [this, runner, stop](const TFetchProgress& p) {
            const QString line = QString::fromStdString(fetchedTileLine(*p.tile));
            runner->post([this, p, line] { showProgress(p, line); });
            return !stop.stop_requested();
        });
    };
    runner_->start(work, [this, summary](const std::optional<QString>& error) { fetchFinished(error, *summary); });
}

void TFetchDialog::showProgress(const TFetchProgress& p, const QString& tileLine) {
    progress_->setRange(0, p.tilesTotal);
    progress_->setValue(p.tilesDone);
    if (QListWidgetItem* item = tiles_->item(p.tilesDone - 1)) item->setText(tileLine);
    status_->setText(QString("%1 из %2 плиток, прочитано %3 МБ")
                         .arg(p.tilesDone)
                         .arg(p.tilesTotal)
                         .arg(QString::fromStdString(formatHundredths(static_cast<double>(p.bytesRead) / 1e6))));
}

void TFetchDialog::fetchFinished(const std::optional<QString>& error, const TFetchSummary& summary) {
    setRunning(false);
    status_->setText(error ? "Не загружено: " + *error : summaryText(summary));
    if (error) return dialogs_.showError(*error);
    useFolderButton_->setEnabled(summary.complete());
}

void TFetchDialog::stopClick() { runner_->requestStop(); }

void TFetchDialog::useFolderClick() {
    folderToUse_ = geoDataPathOfFolder(outFolder_->text().trimmed().toStdString());
    accept();
}

void TFetchDialog::setRunning(bool running) {
    fetchButton_->setEnabled(!running);
    stopButton_->setEnabled(running);
    bounds_->setEnabled(!running);
}
