# Twin of files_xls_import.mvn: xlrd reads the Excel file into lists of
# floats, one per column.
import xlrd

sheet = xlrd.open_workbook("bench.xls", logfile=open("/dev/null", "w")).sheet_by_index(0)
columns = [[float(v) for v in sheet.col_values(c, 1)] for c in range(sheet.ncols)]
print(sum(columns[19]))
