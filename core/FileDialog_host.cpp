/*
 * Replaces the system dialogs: Show records the request for LastFileDialogRequest and answers with
 * the path last given to SetFileDialogAnswer.
 */
#include "core/FileDialog.h"
#include "core/FileDialogAnswer.h"

namespace {
std::string g_answer;
FileDialogRequest g_lastRequest;
}  // namespace

void SetFileDialogAnswer(const std::string& path) { g_answer = path; }

const FileDialogRequest& LastFileDialogRequest() { return g_lastRequest; }

std::string FileDialog::Show(const FileDialogRequest& request) {
    g_lastRequest = request;
    return g_answer;
}
