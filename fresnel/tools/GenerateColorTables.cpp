// Writes the module's constant colour tables from the published tables in
// fresnel/data:
//
//   SpectralTables.cpp  D65 and the Judd-Vos observer resampled to 512 samples
//   RobertsonTable.cpp  Robertson's isotemperature lines
//
// Usage: GenerateColorTables <data directory> <output directory>
//
// The output is committed; a test runs this program again and compares.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The published spectra: every 5 nm from 380 to 825 nm.
constexpr double kFirstWavelength = 380.0;
constexpr double kWavelengthStep = 5.0;
constexpr std::size_t kPublishedRowCount = 90;

// The module's spectra: 512 samples over the same range.
constexpr std::size_t kSampleCount = 512;
constexpr double kWavelengthRange = 445.0;

constexpr std::size_t kIsotemperatureLineCount = 31;
constexpr std::size_t kValuesPerLine = 6;

using Column = std::vector<double>;

double ParseNumber(std::string_view text, const std::string& path)
{
  // from_chars takes no leading '+' and no surrounding blanks; the data has neither.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size())
    throw std::runtime_error(path + ": not a number: '" + std::string(text) + "'");
  return value;
}

// Reads a CSV of numbers below one header line, column by column.
std::vector<Column> ReadColumns(const std::string& path, std::size_t columnCount, std::size_t rowCount)
{
  std::ifstream file(path);
  if (!file)
    throw std::runtime_error(path + ": cannot be opened");
  std::string line;
  std::getline(file, line);
  std::vector<Column> columns(columnCount);
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    std::string_view rest = line;
    for (std::size_t c = 0; c < columnCount; ++c) {
      const std::size_t comma = rest.find(',');
      if ((comma == std::string_view::npos) != (c + 1 == columnCount))
        throw std::runtime_error(path + ": expected " + std::to_string(columnCount) + " columns: " += line);
      columns[c].push_back(ParseNumber(rest.substr(0, comma), path));
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
  }
  if (columns[0].size() != rowCount)
    throw std::runtime_error(path + ": expected " + std::to_string(rowCount) + " rows");
  return columns;
}

// Reads a published spectrum and checks that it lies on the 5 nm grid.
std::vector<Column> ReadSpectrum(const std::string& path, std::size_t valueCount)
{
  std::vector<Column> columns = ReadColumns(path, valueCount + 1, kPublishedRowCount);
  for (std::size_t r = 0; r < kPublishedRowCount; ++r)
    if (columns[0][r] != kFirstWavelength + kWavelengthStep * static_cast<double>(r))
      throw std::runtime_error(path + ": rows must run from 380 to 825 nm in steps of 5 nm");
  columns.erase(columns.begin());
  return columns;
}

double SampleWavelength(std::size_t i)
{
  return kFirstWavelength + kWavelengthRange * static_cast<double>(i) / static_cast<double>(kSampleCount - 1);
}

// The 5 nm interval that holds a wavelength, the last one for 825 nm itself.
struct TInterval
{
  std::size_t fIndex;
  double fFraction; // 0 at the interval's start, 1 at its end
};

TInterval IntervalOf(double wavelength)
{
  const double position = (wavelength - kFirstWavelength) / kWavelengthStep;
  const std::size_t index = std::min(static_cast<std::size_t>(position), kPublishedRowCount - 2);
  return {index, position - static_cast<double>(index)};
}

double LinearAt(const Column& values, double wavelength)
{
  const TInterval interval = IntervalOf(wavelength);
  const double start = values[interval.fIndex];
  return start + (values[interval.fIndex + 1] - start) * interval.fFraction;
}

// A natural cubic spline through values on the 5 nm grid.
class NaturalSpline
{
public:
  explicit NaturalSpline(const Column& values) : fValues(values), fCurvature(values.size(), 0.0)
  {
    // Solves M[k-1] + 4 M[k] + M[k+1] = 6 (y[k+1] - 2 y[k] + y[k-1]) / h^2 for
    // the inner second derivatives, with M = 0 at both ends (Thomas algorithm).
    const std::size_t n = values.size();
    std::vector<double> diagonal(n, 4.0);
    std::vector<double> right(n, 0.0);
    for (std::size_t k = 1; k + 1 < n; ++k)
      right[k] = 6.0 * (values[k + 1] - 2.0 * values[k] + values[k - 1]) / (kWavelengthStep * kWavelengthStep);
    for (std::size_t k = 2; k + 1 < n; ++k) {
      const double factor = 1.0 / diagonal[k - 1];
      diagonal[k] -= factor;
      right[k] -= factor * right[k - 1];
    }
    for (std::size_t k = n - 2; k >= 1; --k)
      fCurvature[k] = (right[k] - fCurvature[k + 1]) / diagonal[k];
  }

  double At(double wavelength) const
  {
    const TInterval interval = IntervalOf(wavelength);
    const std::size_t k = interval.fIndex;
    const double b = interval.fFraction;
    const double a = 1.0 - b;
    const double h2 = kWavelengthStep * kWavelengthStep;
    return a * fValues[k] + b * fValues[k + 1] +
           ((a * a * a - a) * fCurvature[k] + (b * b * b - b) * fCurvature[k + 1]) * h2 / 6.0;
  }

private:
  Column fValues;
  Column fCurvature;
};

// A real32 literal of six significant digits.
std::string Literal(double value)
{
  std::array<char, 32> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general, 6);
  if (error != std::errc{})
    throw std::runtime_error("cannot format a table value");
  std::string text(digits.data(), end);
  if (text.find_first_of(".e") == std::string::npos)
    text += ".0";
  return text + "f";
}

void WriteValues(std::ostream& out, const Column& values)
{
  for (std::size_t i = 0; i < values.size(); ++i) {
    out << (i % kValuesPerLine == 0 ? "  " : " ") << Literal(values[i]) << ',';
    if (i % kValuesPerLine == kValuesPerLine - 1 || i + 1 == values.size())
      out << '\n';
  }
}

void WriteTable(std::ostream& out, const char* name, const Column& samples)
{
  out << "\nconst TSpectralTable " << name << "{\n";
  WriteValues(out, samples);
  out << "};\n";
}

template <typename Resample>
Column Resampled(Resample&& at)
{
  Column samples(kSampleCount);
  for (std::size_t i = 0; i < kSampleCount; ++i)
    samples[i] = at(SampleWavelength(i));
  return samples;
}

std::string SpectralTables(const std::string& dataDirectory)
{
  const Column d65 = ReadSpectrum(dataDirectory + "/cie_d65_5nm.csv", 1)[0];
  const std::vector<Column> observer = ReadSpectrum(dataDirectory + "/cie1931_judd_vos_2deg_5nm.csv", 3);

  std::ostringstream out;
  out << "// Generated by fresnel/tools/GenerateColorTables.cpp from fresnel/data/cie_d65_5nm.csv\n"
         "// and fresnel/data/cie1931_judd_vos_2deg_5nm.csv: change those, not this file.\n"
         "//\n"
         "// D65 is interpolated linearly and scaled to 1 at 555 nm; the observer is\n"
         "// resampled by a natural cubic spline; six significant digits throughout.\n"
         "\n"
         "#include \"fresnel/SpectralTables.h\"\n";
  const double d65At555 = LinearAt(d65, 555.0);
  WriteTable(out, "D65Array", Resampled([&](double wavelength) { return LinearAt(d65, wavelength) / d65At555; }));
  const std::array<const char*, 3> names{"XBar", "YBar", "ZBar"};
  for (std::size_t f = 0; f < names.size(); ++f) {
    const NaturalSpline spline(observer[f]);
    WriteTable(out, names[f], Resampled([&](double wavelength) { return spline.At(wavelength); }));
  }
  return out.str();
}

std::string RobertsonTable(const std::string& dataDirectory)
{
  const std::vector<Column> lines =
      ReadColumns(dataDirectory + "/robertson_1968_isotemperature.csv", 4, kIsotemperatureLineCount);

  Column reciprocal(kIsotemperatureLineCount);
  for (std::size_t r = 0; r < kIsotemperatureLineCount; ++r)
    reciprocal[r] = lines[0][r] * 1e-6;
  // The first line is at infinite temperature; a tiny reciprocal keeps the
  // temperature interpolated towards it finite.
  reciprocal[0] = 1e-37;

  std::ostringstream out;
  out << "// Generated by fresnel/tools/GenerateColorTables.cpp from\n"
         "// fresnel/data/robertson_1968_isotemperature.csv: change that, not this file.\n"
         "\n"
         "#include \"fresnel/RobertsonTable.h\"\n"
         "\n"
         "const std::array<real32, kIsotemperatureLineCount> rt{\n";
  WriteValues(out, reciprocal);
  out << "};\n\nconst std::array<TIsotemperatureLine, kIsotemperatureLineCount> uvt{{\n";
  for (std::size_t r = 0; r < kIsotemperatureLineCount; ++r)
    out << "  {" << Literal(lines[1][r]) << ", " << Literal(lines[2][r]) << ", " << Literal(lines[3][r]) << "},\n";
  out << "}};\n";
  return out.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file)
    throw std::runtime_error(path + ": cannot be written");
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::cerr << "usage: GenerateColorTables <data directory> <output directory>\n";
    return 2;
  }
  try {
    const std::string data = argv[1];
    const std::string output = argv[2];
    WriteFile(output + "/SpectralTables.cpp", SpectralTables(data));
    WriteFile(output + "/RobertsonTable.cpp", RobertsonTable(data));
  } catch (const std::exception& error) {
    std::cerr << "GenerateColorTables: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
