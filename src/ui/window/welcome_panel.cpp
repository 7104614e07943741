/*
 * Builds the start panel once, hidden, and shows it on request with the current problem text. A
 * local table ties each way of getting the folder to its button, its explanation and the signal
 * that the click forwards, so the panel itself opens nothing and leaves the action to whoever
 * connects to those signals. The postpone button only hides the panel.
 */
#include "ui/window/welcome_panel.h"

#include "ui/window/named_widgets.h"
#include "ui/window/window_style.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel* wrappedText(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(fontOfHeight(windowStyle::noteFontHeight + 2, bold));
    return label;
}

}  // namespace

TWelcomePanel::TWelcomePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName("WelcomePanel");
    setFrameShape(QFrame::Box);
    setBackground(*this, windowStyle::cream);
    auto* title = new QLabel("Добро пожаловать в TAV", this);
    title->setFont(fontOfHeight(windowStyle::windowFontHeight + 6, true));
    // Created empty and kept as a member because showFor fills it later; the other labels never
    // change after construction.
    problem_ = wrappedText(QString(), this, true);
    problem_->setObjectName("WelcomeProblem");
    problem_->setStyleSheet("color: #800000");

    struct TWay {
        const char* name;
        const char* button;
        const char* what;
        // Pointer to the signal, which lets one connect call in the loop serve every entry of the
        // table.
        void (TWelcomePanel::*chosen)();
    };
    const TWay ways[] = {
        {"WelcomeOpenFolder", "Открыть папку GeoData…",
         "Папка уже есть: построенная раньше, загруженная или скопированная с другого компьютера.",
         &TWelcomePanel::openFolderChosen},
        {"WelcomeFetch", "Загрузить данные для области…",
         "Рельеф Copernicus DEM и покров ESA WorldCover из открытых хранилищ для области, видимой на карте "
         "(нужен интернет). Сначала покажите на карте слева нужную область.",
         &TWelcomePanel::fetchChosen},
        {"WelcomeBuild", "Построить из файлов…",
         "Из своих растров высот и земного покрова (GeoTIFF и другие форматы).", &TWelcomePanel::buildChosen},
    };

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setVerticalSpacing(12);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(problem_, 1, 0, 1, 2);
    layout->addWidget(wrappedText("Для расчётов нужна папка GeoData: рельеф, земной покров и цифровые карты МСЭ-R. "
                                  "Выберите, откуда её взять:",
                                  this),
                      2, 0, 1, 2);
    // Rows 0 to 2 hold the title, the problem and the introduction. The three ways take rows 3 to
    // 5, the menu hint 6 and the postpone button 7.
    int row = 3;
    for (const TWay& way : ways) {
        QPushButton* button = namedButton(way.name, way.button, this);
        connect(button, &QPushButton::clicked, this, way.chosen);
        layout->addWidget(button, row, 0, Qt::AlignTop);
        // The row advances only here, after the button has been placed, so a button and its
        // explanation share a row.
        layout->addWidget(wrappedText(way.what, this), row++, 1);
    }
    layout->addWidget(wrappedText("Позже то же самое есть в меню: «Файл → Настройки…» и «Инструменты».", this), row++,
                      0, 1, 2);
    QPushButton* later = namedButton("WelcomeLater", "Позже", this);
    connect(later, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(later, row++, 0, Qt::AlignLeft);
    // By now row is 8, an empty row that takes the spare height and keeps the content at the top.
    layout->setRowStretch(row, 1);
    layout->setColumnStretch(1, 1);
    hide();
}

void TWelcomePanel::showFor(const QString& problem)
{
    problem_->setText(problem);
    // An empty problem hides its label, so no blank coloured line is left above the offer.
    problem_->setVisible(!problem.isEmpty());
    show();
    raise();
}
