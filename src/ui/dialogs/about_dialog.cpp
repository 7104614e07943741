/*
 * Builds a fixed-size box of centred labels that states the program's name, version, purpose and
 * underlying method, with one label acting as a link. The constructor does the whole set-up; a
 * click on the link then goes through Label2Click to the dialog service, and the button closes the
 * dialog. The service is held by reference and must outlive the dialog.
 */
#include "ui/dialogs/about_dialog.h"

#include "app/tav_version.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/window/dialog_service.h"
#include "ui/window/manual_page.h"
#include "ui/window/tav_logo.h"
#include "ui/window/widget_events.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kTextGreen(0, 110, 0);

QLabel* textLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    return namedLabel(objectName, text, parent, Qt::AlignCenter);
}

// Takes the font by value, so enlarging it for one label leaves the dialog's own font and the
// other labels unchanged.
QFont withPixelSize(QFont font, int pixels, bool bold)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

TForm2::TForm2(TDialogService& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setObjectName("Form2");
    setWindowTitle("О программе");
    // Set on the dialog rather than on each label: child widgets inherit the palette, and only a
    // label given its own colour differs.
    QPalette green = palette();
    green.setColor(QPalette::WindowText, kTextGreen);
    setPalette(green);

    auto* logo = new QLabel(this);
    logo->setObjectName("Image1");
    logo->setPixmap(paintTavLogo(QSize(96, 96)));
    logo->setAlignment(Qt::AlignCenter);

    auto* title = textLabel("Label1", "Мельдан", this);
    title->setFont(withPixelSize(font(), 26, true));
    auto* latinName = textLabel("Label3", "TAV", this);
    latinName->setFont(withPixelSize(font(), 16, true));
    // Only the number follows kTavVersion; the month and year are literal text and have to be
    // edited by hand.
    auto* version = textLabel("Label4", QStringLiteral("v.%1 август 2025.").arg(kTavVersion), this);
    auto* description = textLabel(
        "Label5", "Программа для расчета наземных радиоканалов и зон покрытия\nв диапазоне от 30 МГц до 50 ГГц.",
        this);
    auto* basis = textLabel(
        "Label6", "На основе Рекомендаций МСЭ-R:\nP.2001-5 (08/2023) - подмодель нормального распространения.",
        this);
    auto* notice = textLabel("Label7",
                             "Программа создана в рамках проекта TAV.\n"
                             "Результаты расчетов носят справочный характер.",
                             this);

    Label2 = textLabel("Label2", "Краткое руководство: help/manual_R.html", this);
    QFont linkFont = font();
    linkFont.setBold(true);
    linkFont.setItalic(true);
    Label2->setFont(linkFont);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    Label2->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so a helper catches the click.
    onClick(*Label2, [this] { Label2Click(); });

    auto* support = textLabel("Label8", "Техподдержка: трекер задач проекта TAV", this);

    auto* close = new QPushButton("Закрыть", this);
    close->setObjectName("CloseButton");
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(6);
    for (QWidget* widget : std::initializer_list<QWidget*>{logo, title, latinName, version, description, basis,
                                                          notice, Label2, support})
        layout->addWidget(widget);
    // The alignment keeps the button at its own width instead of stretching it across the column.
    layout->addWidget(close, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm2::Label2Click()
{
    dialogs_.openPage(kManualPage);
}
