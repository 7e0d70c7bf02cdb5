#include "core/FileDialog.h"
#include "core/FileDialogFlags.h"

#include <windows.h>
#include <commdlg.h>

namespace {

static_assert(FileDialogFlags::OverwritePrompt == OFN_OVERWRITEPROMPT &&
                  FileDialogFlags::HideReadOnly == OFN_HIDEREADONLY &&
                  FileDialogFlags::NoChangeDir == OFN_NOCHANGEDIR &&
                  FileDialogFlags::PathMustExist == OFN_PATHMUSTEXIST &&
                  FileDialogFlags::FileMustExist == OFN_FILEMUSTEXIST,
              "dialog option bits");

// One buffer shared by both dialogs; its last character stays the terminator.
char g_fileBuffer[512];

OPENFILENAMEA MakeRecord() {
    OPENFILENAMEA record = {};
    // The older record size: the dialogs run without the places bar.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.nFilterIndex = 1;
    record.lpstrFile = g_fileBuffer;
    record.nMaxFile = sizeof g_fileBuffer - 1;
    return record;
}

OPENFILENAMEA g_openRecord = MakeRecord();
OPENFILENAMEA g_saveRecord = MakeRecord();

}  // namespace

std::string FileDialog::Show(const FileDialogRequest& request) {
    OPENFILENAMEA& record = request.save ? g_saveRecord : g_openRecord;
    // The filter is the description and the pattern, each zero-terminated, then a closing zero.
    const std::string filter = request.description + '\0' + request.pattern + '\0' + '\0';
    record.hwndOwner = static_cast<HWND>(request.owner);
    record.lpstrFilter = filter.c_str();
    record.lpstrTitle = request.title.c_str();
    record.Flags = request.flags;
    g_fileBuffer[0] = '\0';
    if (!(request.save ? GetSaveFileNameA : GetOpenFileNameA)(&record)) {
        return {};
    }
    return g_fileBuffer;
}
