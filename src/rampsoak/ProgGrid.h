// Where the program set stands in the editor's grid: column p + 1 for pattern p; row 1
// step max, rows 2 + 2s and 3 + 2s set value and execute time of step s, row 18 loop
// count, row 19 link pattern. Row 0 and column 0 hold the headers.
#pragma once

constexpr int ProgGridColumns = 9;
constexpr int ProgGridRows = 20;
constexpr int StepMaxRow = 1;
constexpr int LoopCountRow = 18;
constexpr int LinkPatternRow = 19;

inline int SetValueRow(int step) { return 2 + 2 * step; }
inline int TimeRow(int step) { return 3 + 2 * step; }
inline bool IsSetValueRow(int row) { return row >= 2 && row <= 16 && row % 2 == 0; }
inline bool IsTimeRow(int row) { return row >= 3 && row <= 17 && row % 2 == 1; }
// The step of a set-value or time row.
inline int StepOfRow(int row) { return (row - 2) / 2; }
