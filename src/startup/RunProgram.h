#pragma once

// The program's life once its QApplication exists: start-up, then, on a first start, the program itself
// until it ends. Returns the process's exit status.
int RunProgram();
