// The final texts of the Print Log and the Error Log, kept when the runtime
// shuts down and written to the files named by --print-log and --error-log.
#pragma once

#include <string>

namespace mvn {

class FinalLogs {
 public:
  FinalLogs(std::string print_log_file, std::string error_log_file);

  // Keeps the texts of the predefined Logs as they are now.
  void Capture();
  // Captures the texts during the shutdown, while the Logs still exist.
  void InstallCapture();
  // Writes the kept texts byte for byte (CR LF line ends) to the files that
  // were named; a Log never captured is written empty. False when a file
  // could not be written (the reason goes to standard error).
  bool Write() const;

 private:
  std::string print_log_file_;
  std::string error_log_file_;
  std::string print_text_;
  std::string error_text_;
};

}  // namespace mvn
