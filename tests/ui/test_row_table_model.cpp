/*
 * Checks that a table model stays in step with the row list it is built on: rows assigned to the
 * list, and the captions, language and document kind set on the model, must show up in its cells,
 * row count and change signals. Each test builds the list first and the model on top of it, then
 * reads the model as a view would. The last test attaches a real table view and checks that focus
 * runs both ways between the view's cursor and the model, also while rows are swapped, removed or
 * cleared.
 */
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "ui/row_table_model.h"

using namespace zelkor;

namespace {

// The three lists are parallel: position i holds one function's id and its English and Russian
// names, so CNCT_PREFRDBOOK at 0 reads "Phonebook" or "Телефонная книга". Keep them equally long
// and in the same order.
FunctionDatabase Database() {
    FunctionDatabase db;
    db.func = {"CNCT_PREFRDBOOK", "MESG_MESSGEMENU"};
    db.eng = {"Phonebook", "Messaging"};
    db.rus = {"Телефонная книга", "Сообщения"};
    return db;
}

SoftkeyRow Softkey(std::string name, std::string function) {
    return {{NameKind::PropertyKey, std::move(name)},
            {FunctionKind::PhoneNumber, std::move(function)}};
}

QString Shown(const RowTableModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// Runs up to the model's own columnCount(), so comparing with a literal list also checks how many
// columns there are.
QStringList ShownRow(const RowTableModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
        cells << Shown(model, row, column);
    }
    return cells;
}

}  // namespace

class RowTableModelTest : public QObject {
    Q_OBJECT

private:
    FunctionDatabase db_ = Database();

private slots:
    void showsTheListsRowsAndCaptions() {
        SoftkeyList list;
        RowTableModel model(list, db_);
        model.SetColumns(SoftkeyColumnList(Language::English));
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Function"));
        QCOMPARE(model.ColumnWidth(0), 260);

        list.Assign({Softkey("Назад", "112"), Softkey("Выбор", "1")});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(Shown(model, 0, 0), QStringLiteral("Назад"));
        QCOMPARE(Shown(model, 0, 1), QStringLiteral("112"));

        // The spy is attached after the first Assign(), so it counts only the next one. That one
        // keeps two rows and changes a single text, "1" to "911", which must arrive as one
        // dataChanged.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        list.Assign({Softkey("Назад", "112"), Softkey("Выбор", "911")});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Shown(model, 1, 1), QStringLiteral("911"));

        list.Assign({Softkey("Выбор", "911")});
        QCOMPARE(model.rowCount(), 1);
        list.Assign({});
        QCOMPARE(model.rowCount(), 0);

        model.SetColumns(SoftkeyColumnList(Language::Russian));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Название"));
    }

    // Rows keep their ids; the cells show them by the names of the language
    // and document kind the model is given, and follow a change of either.
    void cellsShowStoredFormsByTheirNames() {
        ItemList list;
        ItemRow item;
        item.name = {NameKind::FunctionId, "MESG_MESSGEMENU"};
        item.function = {FunctionKind::PhoneFunction, "CNCT_PREFRDBOOK"};
        item.animIcon = {IconKind::Standard, "A_MM_Camera_TMO"};
        item.staticIcon = {IconKind::Standard, "CNCT_PREFRDBOOK"};
        item.hasSubmenuIcon = true;
        item.submenuIcon = {IconKind::Standard, "I_HL_Setup"};
        item.portalControl = true;
        item.activeIfPortal = true;
        item.hide = true;
        ItemRow link;
        link.name = {NameKind::PropertyKey, "CNCT_PREFRDBOOK"};  // a text, not an id
        link.function = {FunctionKind::JarFile, "MESG_MESSGEMENU"};
        // The same icon id as in the first row, but of kind Other: it must stay "A_MM_Camera_TMO"
        // there, while the Standard one reads "Camera T-Mobile".
        link.animIcon = {IconKind::Other, "A_MM_Camera_TMO"};
        link.staticIcon = {IconKind::Standard, "I_MM_Unknown"};
        link.submenuIcon = {IconKind::Other, "hidden.png"};  // without hasSubmenuIcon
        link.activeIfPortal = true;                          // without portal control
        list.Assign({item, link});

        RowTableModel model(list, db_);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.SetDisplay(Language::English, DocumentKind::Menu);
        // One signal covers the whole refresh although two rows change their cells.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.DisplayLanguage(), Language::English);
        // CNCT_PREFRDBOOK reads "Phonebook" as a function but "Address book" as an icon, so icons
        // take their names from somewhere other than db_. I_HL_Setup, a Standard icon too, appears
        // as its id.
        QCOMPARE(ShownRow(model, 0),
                 (QStringList{"Messaging", "Phonebook", "Camera T-Mobile", "Address book",
                              "I_HL_Setup", "Enable", "TRUE", "Yes"}));
        QCOMPARE(ShownRow(model, 1),
                 (QStringList{"CNCT_PREFRDBOOK", "MESG_MESSGEMENU", "A_MM_Camera_TMO",
                              "I_MM_Unknown", "", "Disable", "", ""}));

        model.SetDisplay(Language::Russian, DocumentKind::Menu);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(ShownRow(model, 0).mid(0, 4),
                 (QStringList{"Сообщения", "Телефонная книга", "Камера T-Mobile", "Адресн книга"}));
        // In lists, standard icons are built-in icon names: shown as stored.
        model.SetDisplay(Language::Russian, DocumentKind::List);
        QCOMPARE(ShownRow(model, 0).mid(2, 2), (QStringList{"A_MM_Camera_TMO", "CNCT_PREFRDBOOK"}));
        model.SetDisplay(Language::Russian, DocumentKind::List);
        QCOMPARE(changed.count(), 3);  // no change, no refresh
        QCOMPARE(list.At(0), item);
    }

    void currentRowIsTheFocusedRow() {
        std::vector<ItemRow> rows(3);
        for (int i = 0; i < 3; ++i) rows[i].name = {NameKind::PropertyKey, std::to_string(i)};
        ItemList list;
        list.Assign(rows);
        RowTableModel model(list, db_);
        model.SetColumns(ItemColumnList(Language::Russian));
        QTableView view;
        AttachRowTable(&view, &model);
        QCOMPARE(view.columnWidth(7), 100);
        QVERIFY(!view.currentIndex().isValid());

        // The view's cursor focuses the list's row.
        view.setCurrentIndex(model.index(2, 0));
        QCOMPARE(model.FocusedRow(), 2);

        // The model's focus moves the view's cursor and selection, also when
        // the rows change under it.
        model.FocusRow(1);
        QCOMPARE(view.currentIndex().row(), 1);
        QVERIFY(view.selectionModel()->isRowSelected(1, {}));
        // The rows are now "1", "0", "2", and the focus goes from row 1 to row 0 with the swap.
        // Erasing the first then leaves "0", "2", with the focus still on row 0.
        std::swap(rows[0], rows[1]);
        list.Assign(rows, 0);
        QCOMPARE(view.currentIndex().row(), 0);
        rows.erase(rows.begin());
        list.Assign(rows, 0);
        QCOMPARE(model.FocusedRow(), 0);
        QCOMPARE(view.currentIndex().row(), 0);
        // With no rows left there is nothing to focus: the view's index turns invalid and
        // FocusedRow() gives -1.
        list.Assign({});
        QVERIFY(!view.currentIndex().isValid());
        QCOMPARE(model.FocusedRow(), -1);
    }
};

QTEST_MAIN(RowTableModelTest)
#include "test_row_table_model.moc"
