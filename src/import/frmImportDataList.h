#pragma once
// Import Data List: the rows of the chosen source, ticked by the operator and imported by the
// importer of the source and kind the list was loaded for.
#include <memory>
#include <optional>
#include <vector>

#include "import/importsource.h"
#include "import/masterimport.h"
#include "platform/forms.h"

class QFrame;
class QProgressBar;
class QPushButton;
namespace platform {
class ListRows;
class ListView;
}

class frmImportDataList : public platform::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmImportDataList";
    frmImportDataList();

    platform::ListView* Lv1;
    QFrame* Frame;
    QProgressBar* PB1;
    QPushButton *cmdSelectAll, *cmdInvertAll, *cmdImport, *cmdCancel;

    // Refills the list for `kind`: a company database's rows a page at a time (the pages read the
    // import source connection), or a sheet's rows.
    void showSourceList(dataimport::Kind kind, std::unique_ptr<dataimport::SourceListPages> pages);
    void showSheetList(dataimport::Kind kind, std::vector<dataimport::ListRow> rows);
    // The kind the list was loaded for; nothing before the first load.
    std::optional<dataimport::Kind> kind() const { return kind_; }

    void cmdImport_Click();

private:
    void startList(dataimport::Kind kind);
    void addRowFor(platform::ListRows& rows, std::size_t index) const;
    dataimport::ImportResult runImport(const dataimport::TickedList& list);
    void report(const dataimport::ImportResult& result);
    std::optional<dataimport::Kind> kind_;
    // A sheet's rows, or the pages a company database's list is drawn from.
    std::vector<dataimport::ListRow> rows_;
    std::shared_ptr<dataimport::SourceListPages> source_;
};
