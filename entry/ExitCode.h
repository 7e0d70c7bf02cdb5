#pragma once

// The program's exit codes: 0 when it ends normally, a code of its own for each failure.
enum ExitCode : int {
    ExitNormal = 0,
    ExitNoWindow = 1,
    ExitNoDirect3D = 2,
    ExitDeviceFailed = 3,
    ExitKeyboardFailed = 4,
    ExitGameFileMissing = 5,
};
