#pragma once
// The "Gear Templates" sheet: the project's templates in their stored order, reordered by drag,
// removed by Delete or the minus button, edited in the template form, and copied from the
// built-in library. Every change is one write of the whole list to the store, at once.

#include "app/widgets/RefreshOncePerTurn.h"
#include "model/GearTemplate.h"

#include <QDialog>
#include <QPointer>

#include <optional>
#include <set>

class QListView;
class QPushButton;
class QStackedLayout;

namespace vm {

class GearTemplateEditSheet;
class GearTemplateLibrarySheet;
class GearTemplateListModel;
class ProjectStore;

class GearTemplateSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 580;
    static constexpr int kHeight = 460;

    explicit GearTemplateSheet(ProjectStore &store, QWidget *parent = nullptr);
    ~GearTemplateSheet() override;

    // ---- Operations ------------------------------------------------------------------------
    // Opens the edit form on a fresh template; nothing reaches the store before Save.
    void startNewTemplate();
    // Opens the edit form on a copy of the template with the id.
    void editTemplate(const QUuid &id);
    void saveEditedTemplate(const GearTemplate &edited);
    void removeTemplate(const QUuid &id);
    void moveTemplates(const std::set<size_t> &offsets, size_t destination);
    void deleteTemplates(const std::set<size_t> &offsets);
    void addLibraryTemplate(const GearTemplate &libraryTemplate);
    void showLibrary();

    // The template the open edit form started from; none while no form is open.
    const std::optional<GearTemplate> &editingTemplate() const { return m_editingTemplate; }

    // ---- Parts, for tests ------------------------------------------------------------------
    QListView *list() const { return m_list; }
    GearTemplateListModel *model() const { return m_model; }
    bool isShowingEmptyState() const;
    GearTemplateEditSheet *editSheet() const { return m_editSheet; }
    GearTemplateLibrarySheet *librarySheet() const { return m_library; }
    QPushButton *browseLibraryButton() const;
    // "Add Template" below the list, or "New Template" in the empty state.
    QPushButton *newTemplateButton() const;

private:
    void refresh();
    void openEditSheet(const GearTemplate &start);
    QWidget *buildListPage();
    QWidget *buildEmptyPage();

    ProjectStore &m_store;
    std::optional<GearTemplate> m_editingTemplate;
    QPointer<GearTemplateEditSheet> m_editSheet;
    QPointer<GearTemplateLibrarySheet> m_library;

    QStackedLayout *m_pages = nullptr;
    QWidget *m_listPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QListView *m_list = nullptr;
    GearTemplateListModel *m_model = nullptr;
    QPushButton *m_listBrowse = nullptr;
    QPushButton *m_listAdd = nullptr;
    QPushButton *m_emptyBrowse = nullptr;
    QPushButton *m_emptyNew = nullptr;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
};

// Opens the sheet over the window, window-modal, deleted when closed: the "Templates" button's
// action.
GearTemplateSheet *openGearTemplateSheet(ProjectStore &store, QWidget *parent);

} // namespace vm
