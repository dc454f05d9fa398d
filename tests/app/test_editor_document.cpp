// The editor's document alone: edits as steps of the history, merging of
// typing, the modified flag against the state last opened or saved.

#include <QSignalSpy>
#include <QTest>

#include "app/editor/editor_document.h"

using namespace zelkor;

namespace {

ItemRow Item(const std::string& name) {
    ItemRow row;
    row.name = {NameKind::InlineText, name};
    return row;
}

MenuDocument Opened() {
    MenuDocument document;
    document.header.name = "Main";
    document.items = {Item("a"), Item("b"), Item("c")};
    return document;
}

DocumentEdit Rename(const DocumentHeader& before, const std::string& name) {
    DocumentHeader after = before;
    after.name = name;
    return DocumentEdit{EditKind::MenuName, HeaderChange{before, after}};
}

}  // namespace

class EditorDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void stepsUndoAndRedoInOrder() {
        EditorDocument document;
        document.Reset(Opened(), false);
        QVERIFY(
            document.Apply({EditKind::DeleteItem, {}, {}, RemoveRow(document.Items().Rows(), 1)}));
        QVERIFY(document.Apply(Rename(document.Header(), "New")));
        QCOMPARE(document.Items().Count(), 2);
        QCOMPARE(document.UndoKind(), std::optional(EditKind::MenuName));

        document.History().undo();
        QCOMPARE(document.Header().name, std::string("Main"));
        QCOMPARE(document.UndoKind(), std::optional(EditKind::DeleteItem));
        QCOMPARE(document.RedoKind(), std::optional(EditKind::MenuName));
        document.History().undo();
        QCOMPARE(document.Document(), Opened());
        QVERIFY(!document.IsModified());
        document.History().redo();
        QCOMPARE(document.Items().Count(), 2);
        QVERIFY(document.IsModified());
    }

    // An edit that does not fit changes nothing and adds no step to the history.
    void anEditThatDoesNotFitIsRefused() {
        EditorDocument document;
        document.Reset(Opened(), false);
        DocumentEdit tooMany{EditKind::PasteItem};
        tooMany.items = InsertRows(0, std::vector<ItemRow>(kMaxRows, Item("x")));
        QVERIFY(!document.Apply(tooMany));
        QCOMPARE(document.Document(), Opened());
        QVERIFY(!document.History().canUndo());
        QVERIFY(!document.IsModified());
    }

    // Typing is one step while the field is open; typing back to where the
    // step began leaves no step.
    void typingMergesUntilTheFieldIsLeft() {
        EditorDocument document;
        document.Reset(Opened(), false);
        for (const char* name : {"M", "Ma", "Max"}) {
            QVERIFY(document.Apply(Rename(document.Header(), name), true));
        }
        QCOMPARE(document.History().count(), 1);
        document.EndMerge();
        QVERIFY(document.Apply(Rename(document.Header(), "Maxi"), true));
        QCOMPARE(document.History().count(), 2);
        document.History().undo();
        QCOMPARE(document.Header().name, std::string("Max"));
        document.History().undo();
        QCOMPARE(document.Header().name, std::string("Main"));

        document.History().redo();
        document.History().redo();
        document.EndMerge();
        QVERIFY(document.Apply(Rename(document.Header(), "Max!"), true));
        QVERIFY(document.Apply(Rename(document.Header(), "Maxi"), true));
        QCOMPARE(document.History().count(), 2);
    }

    // Modified: away from the state last opened or saved, or marked so.
    void modifiedFollowsTheSavedState() {
        EditorDocument document;
        QSignalSpy modified(&document, &EditorDocument::modifiedChanged);
        document.Reset(Opened(), false);
        QVERIFY(document.Apply(Rename(document.Header(), "One")));
        QVERIFY(document.IsModified());
        document.MarkSaved();
        QVERIFY(!document.IsModified());
        document.History().undo();
        QVERIFY(document.IsModified());
        document.History().redo();
        QVERIFY(!document.IsModified());
        QVERIFY(modified.count() >= 3);

        // A new document is modified whatever is undone, until it is saved.
        document.Reset(Opened(), true);
        QVERIFY(!document.History().canUndo());
        QVERIFY(document.Apply(Rename(document.Header(), "Two")));
        document.History().undo();
        QVERIFY(document.IsModified());
        document.MarkSaved();
        QVERIFY(!document.IsModified());
    }

    // The focus goes back with an undo to the row it was on.
    void undoFocusesTheRowOfTheStep() {
        EditorDocument document;
        document.Reset(Opened(), false);
        int focused = -1;
        document.Items().SetChangeListener([&](int focus) { focused = focus; });
        RowSplice<ItemRow> move = MoveRowTo(document.Items().Rows(), 2, 0);
        move.focusBefore = 2;
        QVERIFY(document.Apply({EditKind::MoveItem, {}, {}, move}));
        QCOMPARE(focused, 0);
        document.History().undo();
        QCOMPARE(focused, 2);
        QCOMPARE(document.Items().At(2).name.text, std::string("c"));
    }
};

QTEST_GUILESS_MAIN(EditorDocumentTest)
#include "test_editor_document.moc"
