#pragma once

// Option bits of the system's file dialogs, by their values in the Windows headers.
namespace FileDialogFlags {

constexpr unsigned long OverwritePrompt = 0x2;
constexpr unsigned long HideReadOnly = 0x4;
constexpr unsigned long NoChangeDir = 0x8;
constexpr unsigned long PathMustExist = 0x800;
constexpr unsigned long FileMustExist = 0x1000;

constexpr unsigned long Open = OverwritePrompt | HideReadOnly | NoChangeDir | PathMustExist | FileMustExist;
// A file saved for the first time does not exist yet.
constexpr unsigned long Save = OverwritePrompt | HideReadOnly | NoChangeDir | PathMustExist;

}  // namespace FileDialogFlags
