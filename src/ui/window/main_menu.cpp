/*
 * Builds the whole menu bar in one pass and returns pointers to its items, connecting nothing
 * itself. Every item gets an object name by which it can be found. The order of the calls is the
 * order on screen. Menus belong to the bar and their actions to the menus, so the pointers are
 * valid only as long as the bar lives.
 */
#include "ui/window/main_menu.h"

#include "core/presets.h"
#include "ui/link/export_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace {

// Presets are named from MenuItem7 upward. MenuItem11 is the name of the provider menu, so names
// stay unique for up to four presets (7 to 10).
constexpr int kFirstPresetItem = 7;
// Providers are named from MenuItem16 upward. MenuItem20 is the tools menu, so four providers (16
// to 19) fit before a name repeats.
constexpr int kFirstProviderItem = 16;

QMenu* addMenu(QMenuBar& bar, const char* objectName, const QString& title)
{
    QMenu* menu = bar.addMenu(title);
    menu->setObjectName(objectName);
    return menu;
}

QAction* addItem(QMenu& menu, const QString& objectName, const QString& text)
{
    QAction* action = menu.addAction(text);
    action->setObjectName(objectName);
    return action;
}

QString itemName(int number) { return QStringLiteral("MenuItem%1").arg(number); }

}  // namespace

TMainMenu buildMainMenu(QMenuBar& bar, const QStringList& providerNames)
{
    TMainMenu menu{};
    QMenu* file = addMenu(bar, "MenuItem1", "Файл");
    menu.MenuItem12 = addItem(*file, "MenuItem12", "Открыть файл ИД…");
    menu.MenuItem13 = addItem(*file, "MenuItem13", "Сохранить файл ИД…");
    menu.MenuItem14 = addItem(*file, "MenuItem14", "Сохранить отчет…");
    file->addSeparator();
    menu.openNetwork = addItem(*file, "MenuItemOpenNetwork", "Открыть сеть…");
    menu.saveToNetwork = addItem(*file, "MenuItemSaveToNetwork", "Сохранить в сеть");
    menu.addToNetwork = addItem(*file, "MenuItemAddToNetwork", "Добавить в сеть");
    // Both network items start disabled; whoever holds the returned struct has to enable them.
    menu.saveToNetwork->setEnabled(false);
    menu.addToNetwork->setEnabled(false);
    file->addSeparator();
    menu.exports = new TExportMenu(*file);
    file->addSeparator();
    menu.settings = addItem(*file, "MenuItemSettings", "Настройки…");
    file->addSeparator();
    menu.MenuItem15 = addItem(*file, "MenuItem15", "Выход");

    QMenu* typical = addMenu(bar, "MenuItem6", "Типовые ИД");
    int number = kFirstPresetItem;
    // The name is passed with its length because its data need not end in a zero byte. Pushing in
    // the order of presets() keeps the index of an action equal to the index of its preset.
    for (const TPreset& preset : presets())
        menu.presets.push_back(addItem(*typical, itemName(number++),
                                       QString::fromUtf8(preset.name.data(),
                                                         static_cast<qsizetype>(preset.name.size()))));

    QMenu* provider = addMenu(bar, "MenuItem11", "Провайдер");
    // A QActionGroup is exclusive by default: checking one provider unchecks the one before.
    menu.providerGroup = new QActionGroup(provider);
    number = kFirstProviderItem;
    for (const QString& name : providerNames) {
        QAction* action = addItem(*provider, itemName(number++), name);
        action->setCheckable(true);
        menu.providerGroup->addAction(action);
        menu.providers.push_back(action);
    }

    QMenu* tools = addMenu(bar, "MenuItem20", "Инструменты");
    menu.MenuItem24 = addItem(*tools, "MenuItem24", "Дополнительные препятствия…");
    menu.antennas1 = addItem(*tools, "MenuItemAntennas1", "Антенны станции 1…");
    menu.antennas2 = addItem(*tools, "MenuItemAntennas2", "Антенны станции 2…");
    tools->addSeparator();
    menu.MenuItem23 = addItem(*tools, "MenuItem23", "Пересчет координат…");
    menu.MenuItem21 = addItem(*tools, "MenuItem21", "Ослабление в свободном пространстве…");
    menu.MenuItem22 = addItem(*tools, "MenuItem22", "Децибелы…");
    tools->addSeparator();
    menu.buildGeoData = addItem(*tools, "MenuItemBuildGeoData", "Построить GeoData…");
    menu.fetchGeoData = addItem(*tools, "MenuItemFetchGeoData", "Загрузить данные для области…");

    QMenu* help = addMenu(bar, "MenuItem70", "Справка");
    menu.MenuItem72 = addItem(*help, "MenuItem72", "Краткое руководство");
    menu.MenuItem71 = addItem(*help, "MenuItem71", "О программе…");
    return menu;
}
