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

OPENFILENAMEA MakeRecord(DWORD flags) {
    OPENFILENAMEA record = {};
    // The older record size: the dialogs run without the places bar.
    record.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    record.nFilterIndex = 1;
    record.lpstrFile = g_fileBuffer;
    record.nMaxFile = sizeof g_fileBuffer - 1;
    record.Flags = flags;
    return record;
}

OPENFILENAMEA g_openRecord = MakeRecord(FileDialogFlags::Open);
OPENFILENAMEA g_saveRecord = MakeRecord(FileDialogFlags::Save);

std::string Run(OPENFILENAMEA& record, BOOL(WINAPI* show)(LPOPENFILENAMEA), const std::string& pattern,
                const std::string& description, const std::string& title) {
    // The filter is the description and the pattern, each zero-terminated, then a closing zero.
    const std::string filter = description + '\0' + pattern + '\0' + '\0';
    record.lpstrFilter = filter.c_str();
    record.lpstrTitle = title.c_str();
    g_fileBuffer[0] = '\0';
    if (!show(&record)) {
        return {};
    }
    return g_fileBuffer;
}

}  // namespace

std::string FileDialog::Open(const std::string& pattern, const std::string& description, const std::string& title) {
    return Run(g_openRecord, GetOpenFileNameA, pattern, description, title);
}

std::string FileDialog::Save(const std::string& pattern, const std::string& description, const std::string& title) {
    return Run(g_saveRecord, GetSaveFileNameA, pattern, description, title);
}
