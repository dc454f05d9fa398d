#include "ui/combo_lists.h"

#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QHash>
#include <QIcon>
#include <QStandardItemModel>

#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "vocab/builtin_icons.h"
#include "vocab/display_names.h"
#include "vocab/standard_menus.h"

namespace zelkor {

namespace {

// Orders by character codes after case folding, not by the rules of a locale. Texts that differ
// only in case sort neither way, which lets the stable sorts keep their order.
bool SortsBefore(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

int FindEqualText(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i) {
        if (QString::compare(combo->itemText(i), text, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// The position a new entry showing `text` takes.
int InsertPosition(const QComboBox* combo, const QString& text, bool sorted) {
    // The search below relies on a list that is already sorted. In "Alarm", "Menu", "Radio" a new
    // "menu" passes the equal "Menu", stops at "Radio" and takes position 2.
    if (!sorted) return combo->count();
    // After every entry that does not sort after the new one.
    int position = 0;
    while (position < combo->count() && !SortsBefore(text, combo->itemText(position))) ++position;
    return position;
}

// The closed list shows its entry's picture at the size of a text line, the
// open list at the size of the built-in icons.
constexpr int kClosedPictureSide = 16;
constexpr int kOpenPictureSide = 24;

// The data role that holds the number of an entry's picture.
constexpr int kPictureRole = Qt::UserRole + 1;

// A list's entries whose pictures are drawn the first time something asks
// for them (the closed list its current entry's, the open list the rows it
// shows): drawing all the built-in icons at once took longer than the rest
// of the window's start.
class PictureOnDemandModel final : public QStandardItemModel {
public:
    using PictureOf = std::function<QPixmap(int)>;

    explicit PictureOnDemandModel(QObject* parent) : QStandardItemModel(parent) {}

    void SetPictures(PictureOf pictureOf) {
        pictureOf_ = std::move(pictureOf);
        drawn_.clear();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DecorationRole && pictureOf_) {
            const QVariant picture = QStandardItemModel::data(index, kPictureRole);
            if (picture.isValid()) {
                QIcon& icon = drawn_[picture.toInt()];
                if (icon.isNull()) icon = QIcon(pictureOf_(picture.toInt()));
                return icon;
            }
        }
        return QStandardItemModel::data(index, role);
    }

private:
    PictureOf pictureOf_;
    mutable QHash<int, QIcon> drawn_;
};

// `combo` with a model that draws its pictures on demand, before it is filled.
void UsePictureModel(QComboBox* combo) {
    if (dynamic_cast<PictureOnDemandModel*>(combo->model()) == nullptr) {
        combo->setModel(new PictureOnDemandModel(combo));
    }
}

// Gives entry i of `combo` the picture pictureOf(i), as the list was just
// filled (after UsePictureModel); entries added later have none.
void ShowEntryPictures(QComboBox* combo, PictureOnDemandModel::PictureOf pictureOf) {
    combo->setIconSize(QSize(kClosedPictureSide, kClosedPictureSide));
    combo->view()->setIconSize(QSize(kOpenPictureSide, kOpenPictureSide));
    for (int i = 0; i < combo->count(); ++i) combo->setItemData(i, i, kPictureRole);
    static_cast<PictureOnDemandModel*>(combo->model())->SetPictures(std::move(pictureOf));
}

}  // namespace

int AddComboEntry(QComboBox* combo, const QString& text, bool sorted) {
    const int position = InsertPosition(combo, text, sorted);
    combo->insertItem(position, text);
    return position;
}

int AddComboEntry(QComboBox* combo, const ComboEntry& entry, bool sorted) {
    const int position = InsertPosition(combo, entry.text, sorted);
    // insertItem stores its third argument under Qt::UserRole, the role kEntryIdRole names.
    combo->insertItem(position, entry.text, entry.id);
    return position;
}

void FillCombo(QComboBox* combo, const QStringList& texts, bool sorted) {
    QStringList entries = texts;
    if (sorted) std::stable_sort(entries.begin(), entries.end(), SortsBefore);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void FillComboEntries(QComboBox* combo, const std::vector<ComboEntry>& entries, bool sorted) {
    std::vector<ComboEntry> ordered = entries;
    if (sorted) {
        std::stable_sort(
            ordered.begin(), ordered.end(),
            [](const ComboEntry& a, const ComboEntry& b) { return SortsBefore(a.text, b.text); });
    }
    combo->clear();
    for (const ComboEntry& entry : ordered) combo->addItem(entry.text, entry.id);
    combo->setCurrentIndex(ordered.empty() ? -1 : 0);
}

int SelectComboText(QComboBox* combo, const QString& text, bool sorted) {
    int position = FindEqualText(combo, text);
    // `sorted` must match the way the list was filled, or the new entry lands out of order.
    if (position < 0) position = AddComboEntry(combo, text, sorted);
    combo->setCurrentIndex(position);
    return position;
}

int SelectComboId(QComboBox* combo, const ComboEntry& entry, bool sorted,
                  Qt::CaseSensitivity idCase) {
    int position = -1;
    for (int i = 0; i < combo->count() && position < 0; ++i) {
        const QVariant id = combo->itemData(i, kEntryIdRole);
        if (id.isValid() && QString::compare(id.toString(), entry.id, idCase) == 0) position = i;
    }
    if (position < 0) position = AddComboEntry(combo, entry, sorted);
    combo->setCurrentIndex(position);
    return position;
}

QString SelectedComboId(const QComboBox* combo) {
    if (combo->currentIndex() < 0) return {};
    // An entry without an id gives an empty string too, just like no selection.
    return combo->currentData(kEntryIdRole).toString();
}

int SelectComboPrefix(QComboBox* combo, const QString& prefix) {
    const int count = combo->count();
    for (int step = 1; step <= count; ++step) {
        // With three entries the steps 1, 2, 3 visit positions 1, 2, 0. An empty list does not
        // enter the loop, so there is no remainder by zero.
        const int i = step % count;
        if (combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    combo->setCurrentIndex(-1);
    return -1;
}

void FillFunctionCombo(QComboBox* combo, const FunctionDatabase& db, Language language) {
    std::vector<ComboEntry> entries;
    for (const FunctionChoice& choice : FunctionChoices(db, language)) {
        entries.push_back({FromUtf8(choice.name), FromUtf8(choice.id)});
    }
    FillComboEntries(combo, entries, true);
}

QString FirstFunctionId(const FunctionDatabase& db, Language language) {
    QString first;
    QString firstName;
    bool found = false;
    for (const FunctionChoice& choice : FunctionChoices(db, language)) {
        // The first of the entries that sort first, as a stable sort keeps them.
        const QString name = FromUtf8(choice.name);
        if (!found || SortsBefore(name, firstName)) {
            found = true;
            first = FromUtf8(choice.id);
            firstName = name;
        }
    }
    return first;
}

void FillBuiltinIconNames(QComboBox* combo) {
    std::vector<ComboEntry> entries;
    entries.reserve(kBuiltinIconTable.size());
    for (std::string_view name : kBuiltinIconTable) {
        const QString text = FromUtf8(name);
        entries.push_back({text, text});
    }
    UsePictureModel(combo);
    FillComboEntries(combo, entries, false);
    ShowEntryPictures(combo, [](int i) { return BuiltinIconPicture(i); });
}

void FillStandardMenuNames(QComboBox* combo, Language language, StandardMenuId ids) {
    std::vector<ComboEntry> entries;
    const std::vector<int> order = StandardMenuOrder(language);
    for (int k : order) {
        const StandardMenuEntry& menu = kStandardMenuTable[static_cast<std::size_t>(k)];
        entries.push_back(
            {FromUtf8(StandardMenuName(menu, language)),
             FromUtf8(ids == StandardMenuId::Animated ? menu.animatedId : menu.staticId)});
    }
    UsePictureModel(combo);
    FillComboEntries(combo, entries, false);
    ShowEntryPictures(combo, [order](int position) {
        return StandardMenuPicture(order[static_cast<std::size_t>(position)]);
    });
}

}  // namespace zelkor
