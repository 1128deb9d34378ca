// Where the program set stands in the editor's grid: column p + 1 for pattern p; row 1
// step max, rows 2 + 2s and 3 + 2s set value and execute time of step s, row 18 loop
// count, row 19 link pattern. Row 0 and column 0 hold the headers.
#pragma once

#include <string>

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

// The header of a data row in column 0: "Step Max.", "Set Value 3", "Execute Time 3",
// "Loop Count", "Link Pattern"; empty for row 0.
inline std::string RowHeader(int row) {
  if (row == StepMaxRow) return "Step Max.";
  if (row == LoopCountRow) return "Loop Count";
  if (row == LinkPatternRow) return "Link Pattern";
  if (IsSetValueRow(row)) return "Set Value " + std::to_string(StepOfRow(row));
  if (IsTimeRow(row)) return "Execute Time " + std::to_string(StepOfRow(row));
  return {};
}
