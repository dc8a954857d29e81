#pragma once
// Numeric file input: integers read one field at a time from a file's bytes.
//
// Each integer is one field. Blanks before a field are skipped. A field ends
// at a comma, a blank, a line end or the end of the file; blanks after it
// belong to its separator together with one comma or one line end that
// follows them. A line end is a carriage return (with the line feed right
// after it) or a line feed alone, so text files with either line-end style
// read alike. A comma or a line end met where a field should begin ends an
// empty field, which reads as 0. The file ends at its last byte or at the
// first Ctrl-Z (code 26).
//
// The field's text is read as a number: optional sign, digits, optional
// point and fraction, optional exponent (E or D), or "&H" / "&O" and
// hexadecimal or octal digits. Tabs inside are ignored. Reading stops at the
// first character that cannot continue the number and the rest of the field
// is skipped; a field without a number gives 0. A fraction is rounded to the
// nearest integer, ties to even.
//
// The reader streams: it holds a handful of bytes whatever the length of a
// field or of the file.

#include "errors/source_location.hpp"
#include <span>
#include <string>
#include <utility>

#include "console/input_file.hpp"
#include "numbers/types.hpp"

namespace kvdemo {

class NumericInput {
 public:
  // `file_name` names the file in the causes of its errors.
  explicit NumericInput(ByteSource& source, std::string file_name = {})
      : source_(source), file_name_(std::move(file_name)) {}

  // The next field's value. The end of the file before a field begins is
  // "Input past end of file"; a value outside -32768 to 32767 after rounding
  // is "Overflow". Either names the file and the value's place in it
  // (counted from 1 over every read).
  Integer read_integer(SourceLocation where = SourceLocation::current());

  // One read of several integers, in order; each read continues where the
  // previous one stopped.
  void read_integers(std::span<Integer> into, SourceLocation where = SourceLocation::current());

 private:
  int peek();
  int next();

  std::string named(std::string cause) const;

  ByteSource& source_;
  std::string file_name_;
  int fields_ = 0;  // fields begun, the one being read included
  int lookahead_ = NoByte;
  bool ended_ = false;
  bool ended_at_mark_ = false;
  static constexpr int NoByte = -2;
};

}  // namespace kvdemo
