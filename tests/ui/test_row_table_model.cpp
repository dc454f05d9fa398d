#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "ui/row_table_model.h"

using namespace zelkor;

class RowTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheListsRowsAndCaptions() {
        RowList list(kSoftkeyColumns);
        RowTableModel model(list);
        model.SetColumns(SoftkeyColumnList(Language::English));
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Function"));
        QCOMPARE(model.ColumnWidth(0), 260);

        list.Insert(0, "Назад", 0);
        list.SetCell(0, 1, "112");
        list.Insert(1, "Выбор", 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("Назад"));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("112"));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        list.SetCell(1, 1, "911");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("911"));

        list.Remove(0);
        QCOMPARE(model.rowCount(), 1);
        list.Clear();
        QCOMPARE(model.rowCount(), 0);

        model.SetColumns(SoftkeyColumnList(Language::Russian));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Название"));
    }

    void currentRowIsTheFocusedRow() {
        RowList list(kItemColumns);
        for (int i = 0; i < 3; ++i) list.Insert(i, std::to_string(i), static_cast<KindWord>(i));
        RowTableModel model(list);
        model.SetColumns(ItemColumnList(Language::Russian));
        QTableView view;
        AttachRowTable(&view, &model);
        QCOMPARE(view.columnWidth(7), 100);
        QVERIFY(!view.currentIndex().isValid());

        // The view's cursor focuses the list's row.
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(list.Focused(), 2);

        // The list's focus moves the view's cursor and selection, also when
        // the rows change under it.
        list.SetFocused(1);
        QCOMPARE(view.currentIndex().row(), 1);
        QVERIFY(view.selectionModel()->isRowSelected(1, {}));
        list.Swap(0, 1);
        QCOMPARE(view.currentIndex().row(), 0);
        list.Remove(0);
        QCOMPARE(list.Focused(), 0);
        QCOMPARE(view.currentIndex().row(), 0);
        list.Clear();
        QVERIFY(!view.currentIndex().isValid());
        QCOMPARE(list.Focused(), -1);
    }
};

QTEST_MAIN(RowTableModelTest)
#include "test_row_table_model.moc"
