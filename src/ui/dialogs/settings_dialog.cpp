/*
 * Lays out the window for choosing the GeoData folder and carries one string, geoDataPath_,
 * through it. The constructor shows the path it was given, Button1Click replaces it after a folder
 * is picked, and Button2Click writes it to the configuration. The label is display only: what gets
 * saved comes from geoDataPath_, so both must change together.
 */
#include "ui/dialogs/settings_dialog.h"

#include "base/tav_error.h"
#include "io/config_files.h"
#include "ui/window/dialog_service.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QPushButton* pushButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TForm7::TForm7(TDialogService& dialogs, std::string geoDataPath, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), geoDataPath_(std::move(geoDataPath))
{
    setObjectName("Form7");
    setWindowTitle("Настройки");

    auto* caption = new QLabel("Папка GeoData", this);
    caption->setObjectName("Label1");
    Label2 = new QLabel(QString::fromStdString(geoDataPath_), this);
    Label2->setObjectName("Label2");
    Label2->setMinimumWidth(320);
    Label2->setFrameShape(QFrame::StyledPanel);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Button1 = pushButton("Button1", "Выбрать", this);
    Button2 = pushButton("Button2", "Сохранить", this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(Button1, 0, 1);
    layout->addWidget(Label2, 1, 0, 1, 2);
    layout->addWidget(Button2, 2, 0, 1, 2, Qt::AlignHCenter);
    // The window follows the layout's size hint, so a longer path widens it, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm7::Button1Click()
{
    const std::optional<QString> folder = dialogs_.askFolder(QString::fromStdString(geoDataPath_));
    // No folder chosen: path and label stay as they were.
    if (!folder)
        return;
    geoDataPath_ = geoDataPathOfFolder(folder->toStdString());
    Label2->setText(QString::fromStdString(geoDataPath_));
}

void TForm7::Button2Click()
{
    try {
        writeGeoDataConfig(geoDataPath_);
        // Reached only if the write did not throw; after a TavError the dialog stays open with the
        // path still held.
        accept();
    } catch (const TavError& error) {
        dialogs_.showError(QString::fromUtf8(error.what()));
    }
}

void TForm7::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner && owner->isVisible() ? owner->frameGeometry() : screen()->availableGeometry();
    // For an area centred on (960, 540) and a dialog of 360 by 160, rect().center() is (179, 79)
    // and the dialog moves to (781, 461).
    move(area.center() - rect().center());
}
