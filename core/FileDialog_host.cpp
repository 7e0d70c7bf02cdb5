#include "core/FileDialog.h"
#include "core/FileDialogAnswer.h"

namespace {
std::string g_answer;
}

void SetFileDialogAnswer(const std::string& path) { g_answer = path; }

std::string FileDialog::Open(const std::string&, const std::string&, const std::string&) { return g_answer; }

std::string FileDialog::Save(const std::string&, const std::string&, const std::string&) { return g_answer; }
