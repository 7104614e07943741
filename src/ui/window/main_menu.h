#pragma once
// The menu bar of the main window, in this order:
//   "Файл": "Открыть файл ИД" (MenuItem12), "Сохранить файл ИД" (MenuItem13),
//           "Сохранить отчет" (MenuItem14), "Открыть сеть…" (MenuItemOpenNetwork),
//           "Сохранить в сеть" (MenuItemSaveToNetwork), "Добавить в сеть"
//           (MenuItemAddToNetwork),
//           "Экспорт" (export_menu.h),
//           "Настройки…" (MenuItemSettings), "Выход" (MenuItem15)
//   "Типовые ИД": "МВ" (MenuItem7), "ДМВ" (MenuItem8), "СМВ" (MenuItem9),
//           "ММВ" (MenuItem10)
//   "Провайдер": one checkable item per map provider (MenuItem16 ...)
//   "Инструменты": "Дополнительные препятствия" (MenuItem24), "Пересчет
//           координат" (MenuItem23), "Ослабление в свободном пространстве"
//           (MenuItem21), "Децибелы" (MenuItem22), "Построить GeoData…"
//           (MenuItemBuildGeoData), "Загрузить данные для области…"
//           (MenuItemFetchGeoData)
//   "Справка": "Краткое руководство" (MenuItem72), "О программе" (MenuItem71)
// Every item is a QAction with its object name; the window connects them.
// GUI thread only.

#include <QStringList>

#include <vector>

class QAction;
class QActionGroup;
class QMenuBar;
class TExportMenu;

struct TMainMenu {
    QAction* MenuItem12;  // "Открыть файл ИД"
    QAction* MenuItem13;  // "Сохранить файл ИД"
    QAction* MenuItem14;  // "Сохранить отчет"
    QAction* openNetwork;    // "Открыть сеть…"
    QAction* saveToNetwork;  // "Сохранить в сеть": the link opened from a network back into its row
    QAction* addToNetwork;   // "Добавить в сеть": the link as a new row of the open network
    TExportMenu* exports; // "Экспорт"
    QAction* settings;    // "Настройки…": the GeoData folder
    QAction* MenuItem15;  // "Выход"
    std::vector<QAction*> presets;    // MenuItem7 ... MenuItem10, in the order of core/presets.h
    std::vector<QAction*> providers;  // in the order of the names given
    QActionGroup* providerGroup;
    QAction* MenuItem24;  // "Дополнительные препятствия"
    QAction* antennas1;   // "Антенны станции 1…"
    QAction* antennas2;   // "Антенны станции 2…"
    QAction* MenuItem23;  // "Пересчет координат"
    QAction* MenuItem21;  // "Ослабление в свободном пространстве"
    QAction* MenuItem22;  // "Децибелы"
    QAction* buildGeoData;  // "Построить GeoData…"
    QAction* fetchGeoData;  // "Загрузить данные для области…"
    QAction* MenuItem72;  // "Краткое руководство"
    QAction* MenuItem71;  // "О программе"
};

TMainMenu buildMainMenu(QMenuBar& bar, const QStringList& providerNames);
