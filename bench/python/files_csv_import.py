# Twin of files_csv_import.mvn: the csv module reads the file into lists of
# floats, one per column.
import csv

with open("bench.csv", newline="") as source:
    rows = csv.reader(source)
    names = next(rows)
    columns = [[] for _ in names]
    for row in rows:
        for column, text in zip(columns, row):
            column.append(float(text))
print(sum(columns[19]))
