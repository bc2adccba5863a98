# Twin of files_csv_export.mvn: the csv module writes 20 columns of 8000 rows.
import csv
import os

with open("bench.csv", "w", newline="") as out:
    writer = csv.writer(out)
    writer.writerow([f"c{k}" for k in range(1, 21)])
    for i in range(1, 8001):
        writer.writerow([i * k + 0.25 for k in range(1, 21)])
print(1 if os.path.getsize("bench.csv") > 0 else 0)
