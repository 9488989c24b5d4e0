<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>clubdeco::TQtFitQuestion</name>
    <message>
        <source>Template size</source>
        <translation>Taille du gabarit</translation>
    </message>
    <message>
        <source>Go on with it anyway?</source>
        <translation>Continuer quand même&#xa0;?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>How do you want to print it?</source>
        <translation>Comment voulez-vous l’imprimer&#xa0;?</translation>
    </message>
    <message>
        <source>Print over %1 pages</source>
        <translation>Imprimer sur %1 pages</translation>
    </message>
    <message>
        <source>Print in %1 pieces</source>
        <translation>Imprimer en %1 morceaux</translation>
    </message>
    <message>
        <source>Print this page anyway</source>
        <translation>Imprimer cette page quand même</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui</name>
    <message>
        <source>1 page</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source>Saved %1, %2</source>
        <translation>Enregistré : %1, %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Enregistré : %1</translation>
    </message>
    <message>
        <source>Printed %1 on %2, %3</source>
        <translation>%1 imprimé sur %2, %3</translation>
    </message>
    <message>
        <source>%1; cut lines in %2</source>
        <translation>%1&#xa0;; lignes de coupe dans %2</translation>
    </message>
    <message>
        <source>%1; cut lines in %2 files beside it</source>
        <translation>%1&#xa0;; lignes de coupe dans %2 fichiers à côté</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::Help</name>
    <message>
        <source>Diameter 1</source>
        <translation>Diamètre 1</translation>
    </message>
    <message>
        <source>Diameter 2</source>
        <translation>Diamètre 2</translation>
    </message>
    <message>
        <source>Distance, along the surface</source>
        <translation>Distance, le long de la surface</translation>
    </message>
    <message>
        <source>How to measure a club</source>
        <translation>Comment mesurer une massue</translation>
    </message>
    <message>
        <source>&lt;p&gt;The decoration covers a &lt;b&gt;tapered section&lt;/b&gt; of the club: a cone cut off at both ends. Measure it in &lt;b&gt;centimetres&lt;/b&gt;:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Diameter 1&lt;/b&gt;: the diameter of the narrow end of the section.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Diameter 2&lt;/b&gt;: the diameter of the wide end.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Distance&lt;/b&gt;: from one end to the other &lt;i&gt;along the surface&lt;/i&gt;: lay a tape on the club from circle to circle, not along its axis.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vertical shift for print&lt;/b&gt; moves the printed outline down (positive) or up (negative) on the page.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Write decimals with your regional separator, then press Compute. A calliper gives the diameters best; a diameter is also the circumference divided by 3.1416.&lt;/p&gt;</source>
        <translation>&lt;p&gt;La décoration couvre une &lt;b&gt;partie conique&lt;/b&gt; de la massue&#xa0;: un cône tronqué aux deux bouts. Mesurez-la en &lt;b&gt;centimètres&lt;/b&gt;&#xa0;:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Diamètre 1&lt;/b&gt;&#xa0;: le diamètre du bout étroit de la partie.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Diamètre 2&lt;/b&gt;&#xa0;: le diamètre du bout large.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Distance&lt;/b&gt;&#xa0;: d’un bout à l’autre &lt;i&gt;le long de la surface&lt;/i&gt;&#xa0;: posez un mètre ruban sur la massue d’un cercle à l’autre, pas le long de son axe.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Décalage vertical&lt;/b&gt; déplace le contour imprimé vers le bas (positif) ou vers le haut (négatif) sur la page.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Écrivez les décimales avec le séparateur de votre région, puis appuyez sur Calculer. Un pied à coulisse donne le mieux les diamètres&#xa0;; un diamètre est aussi la circonférence divisée par 3,1416.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>next or previous entry, result or button</source>
        <translation>champ, résultat ou bouton suivant ou précédent</translation>
    </message>
    <message>
        <source>the %1 menu</source>
        <translation>le menu %1</translation>
    </message>
    <message>
        <source>Enter and Escape in an entry press nothing.</source>
        <translation>Entrée et Échap dans un champ ne déclenchent rien.</translation>
    </message>
    <message>
        <source>About clubdeco</source>
        <translation>À propos de clubdeco</translation>
    </message>
    <message>
        <source>&lt;p&gt;Flat patterns for juggling club decorations: the tapered section of a club unrolled into the annular sector that covers it, printed and exported at true size.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Patrons à plat pour décorer des massues de jonglage&#xa0;: la partie conique d’une massue déroulée en secteur de couronne qui la recouvre, imprimé et exporté en grandeur réelle.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Licence: %1&lt;/p&gt;</source>
        <translation>&lt;p&gt;Licence&#xa0;: %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Built with Qt %1.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Compilé avec Qt %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>%1 and the mouse wheel</source>
        <translation>%1 et la molette</translation>
    </message>
    <message>
        <source>zoom at the pointer</source>
        <translation>zoome sous le pointeur</translation>
    </message>
    <message>
        <source>Dragging the drawing</source>
        <translation>Faire glisser le dessin</translation>
    </message>
    <message>
        <source>moves it in view</source>
        <translation>le déplace dans la vue</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::Messages</name>
    <message>
        <source>Floating point division by zero</source>
        <translation>Division par zéro en virgule flottante</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Opération en virgule flottante invalide</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Dépassement de capacité en virgule flottante</translation>
    </message>
    <message>
        <source>Diameter 1 must not be negative</source>
        <translation>Le diamètre 1 ne doit pas être négatif</translation>
    </message>
    <message>
        <source>Diameter 2 must not be negative</source>
        <translation>Le diamètre 2 ne doit pas être négatif</translation>
    </message>
    <message>
        <source>Distance must not be negative</source>
        <translation>La distance ne doit pas être négative</translation>
    </message>
    <message>
        <source>The pattern is too large to draw: a coordinate does not fit the device&apos;s range</source>
        <translation>Le patron est trop grand pour être dessiné&#xa0;: une coordonnée dépasse les limites du périphérique</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une valeur décimale valide</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length in millimetres: write it as %2</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une longueur en millimètres&#xa0;: écrivez-la sous la forme %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length in millimetres: write it as %2 or 150.9</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une longueur en millimètres&#xa0;: écrivez-la sous la forme %2 ou 150.9</translation>
    </message>
    <message>
        <source>A measured ruler must be a positive length in millimetres, not %1</source>
        <translation>Une règle mesurée doit être une longueur positive en millimètres, pas %1</translation>
    </message>
    <message>
        <source>The rulers measured %1 mm and %2 mm give the correction %3, outside 0.95-1.05: the page was probably printed with &quot;fit to page&quot;. Print the calibration page at actual size (100 %) and measure its 150 mm rulers again</source>
        <translation>Les règles mesurées à %1 mm et %2 mm donnent la correction %3, hors de 0,95–1,05&#xa0;: la page a probablement été imprimée avec «&#xa0;ajuster à la page&#xa0;». Imprimez la page d’étalonnage en taille réelle (100&#xa0;%) et mesurez à nouveau ses règles de 150 mm</translation>
    </message>
    <message>
        <source>Diameter 1</source>
        <translation>Diamètre 1</translation>
    </message>
    <message>
        <source>Diameter 2</source>
        <translation>Diamètre 2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Vertical shift for print</source>
        <translation>Décalage vertical à l’impression</translation>
    </message>
    <message>
        <source>Diameter 1 and Diameter 2</source>
        <translation>Diamètre 1 et diamètre 2</translation>
    </message>
    <message>
        <source>Diameter 1, Diameter 2 and Distance</source>
        <translation>Diamètre 1, diamètre 2 et distance</translation>
    </message>
    <message>
        <source>A diameter is a length: type it without a minus sign</source>
        <translation>Un diamètre est une longueur&#xa0;: saisissez-le sans signe moins</translation>
    </message>
    <message>
        <source>Measure along the surface from one circle to the other: a length, without a minus sign</source>
        <translation>Mesurez le long de la surface d’un cercle à l’autre&#xa0;: une longueur, sans signe moins</translation>
    </message>
    <message>
        <source>The number is far too large: lengths are in centimetres</source>
        <translation>Le nombre est bien trop grand&#xa0;: les longueurs sont en centimètres</translation>
    </message>
    <message>
        <source>The diameters are so close that the cone&apos;s tip lies too far away to compute: make them differ more</source>
        <translation>Les diamètres sont si proches que la pointe du cône est trop loin pour être calculée&#xa0;: écartez-les davantage</translation>
    </message>
    <message>
        <source>Equal diameters describe a cylinder, not a cone</source>
        <translation>Des diamètres égaux décrivent un cylindre, pas un cône</translation>
    </message>
    <message>
        <source>The distance along the surface must be at least half the difference of the diameters</source>
        <translation>La distance le long de la surface doit valoir au moins la moitié de la différence des diamètres</translation>
    </message>
    <message>
        <source>The measurements are far beyond a club&apos;s: lengths are in centimetres</source>
        <translation>Les mesures dépassent de loin celles d’une massue&#xa0;: les longueurs sont en centimètres</translation>
    </message>
    <message>
        <source>Type the number alone, without a unit: lengths are in centimetres</source>
        <translation>Saisissez le nombre seul, sans unité&#xa0;: les longueurs sont en centimètres</translation>
    </message>
    <message>
        <source>a comma</source>
        <translation>une virgule</translation>
    </message>
    <message>
        <source>a point</source>
        <translation>un point</translation>
    </message>
    <message>
        <source>The entry is empty: type a number such as %1</source>
        <translation>Le champ est vide&#xa0;: saisissez un nombre comme %1</translation>
    </message>
    <message>
        <source>Decimals are written with %1 here: %2</source>
        <translation>Ici, les décimales s’écrivent avec %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Type a number in centimetres, such as %1, with %2 for decimals</source>
        <translation>Saisissez un nombre en centimètres, comme %1, avec %2 pour les décimales</translation>
    </message>
    <message>
        <source>%1 already has a section named &apos;%2&apos;</source>
        <translation>%1 a déjà une partie nommée «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1: the section would not compute to the window&apos;s results; nothing was written</source>
        <translation>%1&#xa0;: la partie ne donnerait pas les résultats de la fenêtre&#xa0;; rien n’a été écrit</translation>
    </message>
    <message>
        <source>%1: is not a club file but a folder or a device</source>
        <translation>%1&#xa0;: n’est pas un fichier de massue mais un dossier ou un périphérique</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1&#xa0;: ne peut pas être lu</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Aucune imprimante par défaut n’est sélectionnée</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>L’imprimante sélectionnée n’est pas valide</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Impression en cours</translation>
    </message>
    <message>
        <source>The print system (CUPS) is not running</source>
        <translation>Le système d’impression (CUPS) ne fonctionne pas</translation>
    </message>
    <message>
        <source>The print system (CUPS) stopped while the job was sent: the job may be lost</source>
        <translation>Le système d’impression (CUPS) s’est arrêté pendant l’envoi de la tâche&#xa0;: la tâche est peut-être perdue</translation>
    </message>
    <message>
        <source>The printer %1 is not accepting jobs</source>
        <translation>L’imprimante %1 n’accepte pas de tâches</translation>
    </message>
    <message>
        <source>The printer %1 did not take the job</source>
        <translation>L’imprimante %1 n’a pas pris la tâche</translation>
    </message>
    <message>
        <source>The printer &apos;%1&apos; did not start the job</source>
        <translation>L’imprimante «&#xa0;%1&#xa0;» n’a pas commencé la tâche</translation>
    </message>
    <message>
        <source>The printer %1 stopped the job</source>
        <translation>L’imprimante %1 a arrêté la tâche</translation>
    </message>
    <message>
        <source>The printer %1 holds the job until it is released</source>
        <translation>L’imprimante %1 retient la tâche jusqu’à ce qu’elle soit libérée</translation>
    </message>
    <message>
        <source>The printer %1 is paused: the job waits in its queue</source>
        <translation>L’imprimante %1 est en pause&#xa0;: la tâche attend dans sa file</translation>
    </message>
    <message>
        <source>The printer %1 was paused while it printed the job; the job was cancelled</source>
        <translation>L’imprimante %1 a été mise en pause pendant l’impression&#xa0;; la tâche a été annulée</translation>
    </message>
    <message>
        <source>There is no correction for &apos;%1&apos;</source>
        <translation>Il n’y a pas de correction pour «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: the PDF writer did not start</source>
        <translation>Impossible d’écrire «&#xa0;%1&#xa0;»&#xa0;: la sortie PDF n’a pas démarré</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: the PDF writer gave an incomplete file</source>
        <translation>Impossible d’écrire «&#xa0;%1&#xa0;»&#xa0;: la sortie PDF a produit un fichier incomplet</translation>
    </message>
    <message>
        <source>start the print system (cupsd) and print again</source>
        <translation>démarrez le système d’impression (cupsd) et imprimez à nouveau</translation>
    </message>
    <message>
        <source>remove or rename it; clubdeco makes a new one</source>
        <translation>supprimez-le ou renommez-le&#xa0;; clubdeco en crée un nouveau</translation>
    </message>
    <message>
        <source>there is no printer &apos;%1&apos;; lpstat -p lists the printers</source>
        <translation>il n’y a pas d’imprimante «&#xa0;%1&#xa0;»&#xa0;; lpstat -p liste les imprimantes</translation>
    </message>
    <message>
        <source>the job was cancelled; once the printer is ready, enable it (cupsenable %1) and print again</source>
        <translation>la tâche a été annulée&#xa0;; une fois l’imprimante prête, activez-la (cupsenable %1) et imprimez à nouveau</translation>
    </message>
    <message>
        <source>once the printer is ready, enable it (cupsenable %1) and print again</source>
        <translation>une fois l’imprimante prête, activez-la (cupsenable %1) et imprimez à nouveau</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 mm past the left edge</source>
        <translation>%1 mm au-delà du bord gauche</translation>
    </message>
    <message>
        <source>%1 mm past the right edge</source>
        <translation>%1 mm au-delà du bord droit</translation>
    </message>
    <message>
        <source>%1 mm past the top edge</source>
        <translation>%1 mm au-delà du bord supérieur</translation>
    </message>
    <message>
        <source>%1 mm past the bottom edge</source>
        <translation>%1 mm au-delà du bord inférieur</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The outline does not fit the page: it runs %1.</source>
        <translation>Le contour ne tient pas sur la page&#xa0;: il s’étend %1.</translation>
    </message>
    <message>
        <source>Print it over several pages with Template options → Tiles, in pieces with Template options → Pieces, or on larger paper.</source>
        <translation>Imprimez-le sur plusieurs pages (Options du gabarit → Tuiles), en morceaux (Options du gabarit → Morceaux) ou sur un papier plus grand.</translation>
    </message>
    <message>
        <source>%1 m wide and %2 m tall</source>
        <translation>%1 m de large et %2 m de haut</translation>
    </message>
    <message>
        <source>%1 m wide</source>
        <translation>%1 m de large</translation>
    </message>
    <message>
        <source>%1 m tall</source>
        <translation>%1 m de haut</translation>
    </message>
    <message>
        <source>this template is %1; the entries are in cm — were they typed in mm?</source>
        <translation>ce gabarit fait %1&#xa0;; les mesures sont en cm — ont-elles été saisies en mm&#xa0;?</translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; is not a regular file</source>
        <translation>Le fichier de réglages «&#xa0;%1&#xa0;» n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>c’est un dossier</translation>
    </message>
    <message>
        <source>the file system refused it</source>
        <translation>le système de fichiers l’a refusé</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; is not a folder</source>
        <translation>son dossier «&#xa0;%1&#xa0;» n’est pas un dossier</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; cannot be made</source>
        <translation>son dossier «&#xa0;%1&#xa0;» ne peut pas être créé</translation>
    </message>
    <message>
        <source>its folder &apos;%1&apos; is not writable</source>
        <translation>son dossier «&#xa0;%1&#xa0;» n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>Cannot write the settings file &apos;%1&apos;: %2</source>
        <translation>Impossible d’écrire le fichier de réglages «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
    <message>
        <source>The stored correction of &apos;%1&apos; cannot be used: x %2, y %3 are not two factors within 0.95-1.05 (the settings file %4 was changed by hand?)</source>
        <translation>La correction enregistrée de «&#xa0;%1&#xa0;» est inutilisable&#xa0;: x %2, y %3 ne sont pas deux facteurs entre 0,95 et 1,05 (le fichier de réglages %4 a-t-il été modifié à la main&#xa0;?)</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TCalibrationDialog</name>
    <message>
        <source>Calibrate printer</source>
        <translation>Étalonner l’imprimante</translation>
    </message>
    <message>
        <source>Print the calibration page at actual size (or take one printed already), measure each ruler on the paper from 0 to 150 with a good ruler, to a tenth of a millimetre if you can, and enter the lengths. A name that is no printer (&quot;Copy shop&quot;) keeps a correction for PDFs printed elsewhere.</source>
        <translation>Imprimez la page d’étalonnage en taille réelle (ou prenez-en une déjà imprimée), mesurez chaque règle sur le papier de 0 à 150 avec une bonne règle, au dixième de millimètre si possible, et saisissez les longueurs. Un nom qui n’est pas une imprimante («&#xa0;Reprographie&#xa0;») garde une correction pour les PDF imprimés ailleurs.</translation>
    </message>
    <message>
        <source>&amp;Print the page…</source>
        <translation>&amp;Imprimer la page…</translation>
    </message>
    <message>
        <source>Printer or &amp;name:</source>
        <translation>Imprimante ou &amp;nom&#xa0;:</translation>
    </message>
    <message>
        <source>Ruler &amp;across the page (mm):</source>
        <translation>Règle &amp;horizontale (mm)&#xa0;:</translation>
    </message>
    <message>
        <source>Ruler &amp;down the page (mm):</source>
        <translation>Règle &amp;verticale (mm)&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Afficher</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source>The calibration page went to %1.</source>
        <translation>La page d’étalonnage a été envoyée à %1.</translation>
    </message>
    <message>
        <source>Enter both lengths.</source>
        <translation>Saisissez les deux longueurs.</translation>
    </message>
    <message>
        <source>OK stores the correction %1.</source>
        <translation>OK enregistre la correction %1.</translation>
    </message>
    <message>
        <source>Name the printer, or a name of your own, the correction is for</source>
        <translation>Indiquez l’imprimante, ou un nom de votre choix, à laquelle la correction s’applique</translation>
    </message>
    <message>
        <source>%1.

Replace it with %2?</source>
        <translation>%1.

La remplacer par %2&#xa0;?</translation>
    </message>
    <message>
        <source>%1 has the correction %2. Replace it with %3?</source>
        <translation>%1 a la correction %2. La remplacer par %3&#xa0;?</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: no correction</source>
        <translation>%1&#xa0;: aucune correction</translation>
    </message>
    <message>
        <source>Remove the correction of %1 (%2)?</source>
        <translation>Supprimer la correction de %1 (%2)&#xa0;?</translation>
    </message>
    <message>
        <source>Remove the correction of %1?</source>
        <translation>Supprimer la correction de %1&#xa0;?</translation>
    </message>
    <message>
        <source>Removed the correction of %1.</source>
        <translation>La correction de %1 a été supprimée.</translation>
    </message>
    <message>
        <source>%1 had no correction.</source>
        <translation>%1 n’avait pas de correction.</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubEditor</name>
    <message>
        <source>&amp;New section…</source>
        <translation>&amp;Nouvelle partie…</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>Suppri&amp;mer</translation>
    </message>
    <message>
        <source>Move &amp;up</source>
        <translation>Vers le &amp;haut</translation>
    </message>
    <message>
        <source>Move do&amp;wn</source>
        <translation>&amp;Vers le bas</translation>
    </message>
    <message>
        <source>Dupl&amp;icate</source>
        <translation>Dupli&amp;quer</translation>
    </message>
    <message>
        <source>&amp;Load into form</source>
        <translation>&amp;Placer dans les champs</translation>
    </message>
    <message>
        <source>&amp;Take from form</source>
        <translation>Reprendre &amp;les champs</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Enre&amp;gistrer</translation>
    </message>
    <message>
        <source>Save &amp;as…</source>
        <translation>Enregistrer s&amp;ous…</translation>
    </message>
    <message>
        <source>Choose a section in the table first</source>
        <translation>Choisissez d’abord une partie dans le tableau</translation>
    </message>
    <message>
        <source>section</source>
        <translation>partie</translation>
    </message>
    <message>
        <source>New section</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Name of the new section:</source>
        <translation>Nom de la nouvelle partie&#xa0;:</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Une partie doit avoir un nom</translation>
    </message>
    <message>
        <source>A gore has no two ends to put into the entries</source>
        <translation>Un fuseau n’a pas deux bouts à placer dans les champs</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;: it is read-only</source>
        <translation>Impossible d’écrire «&#xa0;%1&#xa0;»&#xa0;: le fichier est en lecture seule</translation>
    </message>
    <message>
        <source>%1 has changed since it was read: save the club under another name</source>
        <translation>%1 a changé depuis sa lecture&#xa0;: enregistrez la massue sous un autre nom</translation>
    </message>
    <message>
        <source>Save club as</source>
        <translation>Enregistrer la massue sous</translation>
    </message>
    <message>
        <source>Club files (*.json)</source>
        <translation>Fichiers de massue (*.json)</translation>
    </message>
    <message>
        <source>Edit pro&amp;file…</source>
        <translation>Modifier le pro&amp;fil…</translation>
    </message>
    <message>
        <source>The section &apos;%1&apos; has no profile: its entries are in the form below</source>
        <translation>La section «&#xa0;%1&#xa0;» n’a pas de profil&#xa0;: ses valeurs sont dans le formulaire ci-dessous</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubPreview</name>
    <message>
        <source>Print club: %1</source>
        <translation>Imprimer la massue&#xa0;: %1</translation>
    </message>
    <message>
        <source>Nothing to print: %1</source>
        <translation>Rien à imprimer&#xa0;: %1</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 feuille</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 feuilles</translation>
    </message>
    <message>
        <source>the packing was cancelled</source>
        <translation>la disposition a été annulée</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TClubWindow</name>
    <message>
        <source>Cannot write &apos;%1&apos;: it is the club file this window shows</source>
        <translation>Impossible d’écrire «&#xa0;%1&#xa0;»&#xa0;: c’est le fichier de massue que montre cette fenêtre</translation>
    </message>
    <message>
        <source>rectangle</source>
        <translation>rectangle</translation>
    </message>
    <message>
        <source>gore</source>
        <translation>fuseau</translation>
    </message>
    <message>
        <source>sector</source>
        <translation>secteur</translation>
    </message>
    <message>
        <source>Club: %1</source>
        <translation>Massue&#xa0;: %1</translation>
    </message>
    <message>
        <source>Export &amp;SVG…</source>
        <translation>Exporter en &amp;SVG…</translation>
    </message>
    <message>
        <source>Export &amp;DXF…</source>
        <translation>Exporter en &amp;DXF…</translation>
    </message>
    <message>
        <source>&amp;Export PDF…</source>
        <translation>&amp;Exporter en PDF…</translation>
    </message>
    <message>
        <source>P&amp;rint all…</source>
        <translation>Tout imp&amp;rimer…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Partie</translation>
    </message>
    <message>
        <source>End 1 (cm)</source>
        <translation>Bout 1 (cm)</translation>
    </message>
    <message>
        <source>End 2 (cm)</source>
        <translation>Bout 2 (cm)</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Exemplaires</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Upper dist.</source>
        <translation>Dist. haute</translation>
    </message>
    <message>
        <source>Big radius</source>
        <translation>Grand rayon</translation>
    </message>
    <message>
        <source>Side A</source>
        <translation>Côté A</translation>
    </message>
    <message>
        <source>Side B</source>
        <translation>Côté B</translation>
    </message>
    <message>
        <source>Draw Vertical.</source>
        <translation>Haut. dessin</translation>
    </message>
    <message>
        <source>Area (cm²)</source>
        <translation>Surface (cm²)</translation>
    </message>
    <message>
        <source>The narrow end as the file gives it: a diameter, or a circumference marked C</source>
        <translation>Le bout étroit tel que le fichier le donne&#xa0;: un diamètre, ou une circonférence marquée C</translation>
    </message>
    <message>
        <source>The wide end as the file gives it: a diameter, or a circumference marked C</source>
        <translation>Le bout large tel que le fichier le donne&#xa0;: un diamètre, ou une circonférence marquée C</translation>
    </message>
    <message>
        <source>Length: %1</source>
        <translation>Longueur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Widest: %1</source>
        <translation>Plus large&#xa0;: %1</translation>
    </message>
    <message>
        <source>Width: %1</source>
        <translation>Largeur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Hauteur&#xa0;: %1</translation>
    </message>
    <message>
        <source>Total area, all copies: %1 cm²</source>
        <translation>Surface totale, tous exemplaires&#xa0;: %1 cm²</translation>
    </message>
    <message>
        <source>Export club as %1</source>
        <translation>Exporter la massue en %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>Fichiers %1 (*.%2)</translation>
    </message>
    <message>
        <source>This club is not open for editing</source>
        <translation>Cette massue n’est pas ouverte pour modification</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>Enregistrer les modifications de %1&#xa0;?</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written</source>
        <translation>Exportation annulée&#xa0;: rien n’a été écrit</translation>
    </message>
    <message>
        <source>Tiles need pages of paper: on a roll, choose pieces or the one-page layout in Template options.</source>
        <translation>Les tuiles demandent des pages de papier&#xa0;: sur un rouleau, choisissez les morceaux ou la disposition sur une page dans les options du gabarit.</translation>
    </message>
    <message>
        <source>stripe</source>
        <translation>bande</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TDecorationDialog</name>
    <message>
        <source>Decoration</source>
        <translation>Décoration</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Guide lines dividing the template into stripes round the club</source>
        <translation>Lignes guides qui divisent le gabarit en rayures autour de la massue</translation>
    </message>
    <message>
        <source>&amp;Stripes:</source>
        <translation>&amp;Rayures&#xa0;:</translation>
    </message>
    <message>
        <source>Guide arcs dividing the distance into bands</source>
        <translation>Arcs guides qui divisent la distance en bandes</translation>
    </message>
    <message>
        <source>&amp;Bands:</source>
        <translation>&amp;Bandes&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Notches at a quarter, half and three quarters round</source>
        <translation>&amp;Encoches au quart, à la moitié et aux trois quarts du tour</translation>
    </message>
    <message>
        <source>Spiral stripes: curves round the club, evenly spaced</source>
        <translation>Rayures en spirale&#xa0;: courbes autour de la massue, régulièrement espacées</translation>
    </message>
    <message>
        <source>S&amp;piral curves:</source>
        <translation>Courbes en s&amp;pirale&#xa0;:</translation>
    </message>
    <message>
        <source>Pitch: advance along the club per turn</source>
        <translation>Pas&#xa0;: avance le long de la massue par tour</translation>
    </message>
    <message>
        <source>Angle to the club&apos;s length</source>
        <translation>Angle avec la longueur de la massue</translation>
    </message>
    <message>
        <source>Spiral b&amp;y:</source>
        <translation>Spirale &amp;selon&#xa0;:</translation>
    </message>
    <message>
        <source>P&amp;itch:</source>
        <translation>P&amp;as&#xa0;:</translation>
    </message>
    <message>
        <source>An&amp;gle:</source>
        <translation>An&amp;gle&#xa0;:</translation>
    </message>
    <message>
        <source>Right, as a screw thread</source>
        <translation>À droite, comme un pas de vis</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>À gauche</translation>
    </message>
    <message>
        <source>&amp;Hand:</source>
        <translation>Se&amp;ns&#xa0;:</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>C&amp;hoisir…</translation>
    </message>
    <message>
        <source>&amp;Artwork:</source>
        <translation>&amp;Motif&#xa0;:</translation>
    </message>
    <message>
        <source>Fit: the whole picture on the whole template</source>
        <translation>Ajusté&#xa0;: toute l’image sur tout le gabarit</translation>
    </message>
    <message>
        <source>Conformal: shapes kept, cropped at the wide end</source>
        <translation>Conforme&#xa0;: formes conservées, rognées au bout large</translation>
    </message>
    <message>
        <source>&amp;Wrap:</source>
        <translation>Pla&amp;cage&#xa0;:</translation>
    </message>
    <message>
        <source>Artwork past the cut line</source>
        <translation>Motif au-delà de la ligne de coupe</translation>
    </message>
    <message>
        <source>B&amp;leed:</source>
        <translation>&amp;Fond perdu&#xa0;:</translation>
    </message>
    <message>
        <source>Resolution of a PNG or JPEG in the output</source>
        <translation>Résolution d’un PNG ou JPEG dans la sortie</translation>
    </message>
    <message>
        <source>&amp;Resolution:</source>
        <translation>Résol&amp;ution&#xa0;:</translation>
    </message>
    <message>
        <source>Re&amp;move all</source>
        <translation>&amp;Tout retirer</translation>
    </message>
    <message>
        <source>Artwork</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Artwork (*.png *.jpg *.jpeg *.svg)</source>
        <translation>Motif (*.png *.jpg *.jpeg *.svg)</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TFMain</name>
    <message>
        <source>&amp;Compute</source>
        <translation>&amp;Calculer</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Inner radius of the sector: from the apex to the inner arc</source>
        <translation>Rayon intérieur du secteur&#xa0;: du sommet à l’arc intérieur</translation>
    </message>
    <message>
        <source>Outer radius of the sector: from the apex to the outer arc</source>
        <translation>Rayon extérieur du secteur&#xa0;: du sommet à l’arc extérieur</translation>
    </message>
    <message>
        <source>Half the straight distance between the two ends of the inner arc</source>
        <translation>La moitié de la distance en ligne droite entre les deux bouts de l’arc intérieur</translation>
    </message>
    <message>
        <source>Half the straight distance between the two ends of the outer arc</source>
        <translation>La moitié de la distance en ligne droite entre les deux bouts de l’arc extérieur</translation>
    </message>
    <message>
        <source>Height of the outline: from the ends of the inner arc down to the lowest point of the outer arc</source>
        <translation>Hauteur du contour&#xa0;: des bouts de l’arc intérieur jusqu’au point le plus bas de l’arc extérieur</translation>
    </message>
    <message>
        <source>Greyed: an entry has changed since this Compute. Press Compute to update the results and to print.</source>
        <translation>Grisé&#xa0;: un champ a changé depuis ce calcul. Appuyez sur Calculer pour mettre à jour les résultats et pour imprimer.</translation>
    </message>
    <message>
        <source>Juggling clubs decoration</source>
        <translation>Décoration de massues de jonglage</translation>
    </message>
    <message>
        <source>Diameter 1:</source>
        <translation>Diam. 1&#xa0;:</translation>
    </message>
    <message>
        <source>Diameter 2:</source>
        <translation>Diam. 2&#xa0;:</translation>
    </message>
    <message>
        <source>Distance:</source>
        <translation>Distance&#xa0;:</translation>
    </message>
    <message>
        <source>Upper dist.:</source>
        <translation>Dist. haute&#xa0;:</translation>
    </message>
    <message>
        <source>Big radius:</source>
        <translation>Gd rayon&#xa0;:</translation>
    </message>
    <message>
        <source>Side A:</source>
        <translation>Côté A&#xa0;:</translation>
    </message>
    <message>
        <source>Side B:</source>
        <translation>Côté B&#xa0;:</translation>
    </message>
    <message>
        <source>Draw Vertical.:</source>
        <translation>Haut. dessin&#xa0;:</translation>
    </message>
    <message>
        <source>Vertical shift for print:</source>
        <translation>Décalage vertical&#xa0;:</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Cylindre</translation>
    </message>
    <message>
        <source>Equal diameters unroll to a rectangle: as wide as the circumference, as tall as the distance</source>
        <translation>Des diamètres égaux se déroulent en rectangle : aussi large que la circonférence, aussi haut que la distance</translation>
    </message>
    <message>
        <source>Cylinder: a rectangle %1 cm wide (the circumference) and %2 cm tall</source>
        <translation>Cylindre : un rectangle de %1 cm de large (la circonférence) et de %2 cm de haut</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TMainShell</name>
    <message>
        <source>Cannot write &apos;%1&apos;: it is the artwork of the decoration (%2)</source>
        <translation>Impossible d’écrire «&#xa0;%1&#xa0;»&#xa0;: c’est le motif de la décoration (%2)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Open c&amp;lub…</source>
        <translation>Ouvrir une &amp;massue…</translation>
    </message>
    <message>
        <source>&amp;Add to club…</source>
        <translation>&amp;Ajouter à une massue…</translation>
    </message>
    <message>
        <source>Export &amp;SVG…</source>
        <translation>Exporter en &amp;SVG…</translation>
    </message>
    <message>
        <source>Export &amp;DXF…</source>
        <translation>Exporter en &amp;DXF…</translation>
    </message>
    <message>
        <source>&amp;Export PDF…</source>
        <translation>Exporter en &amp;PDF…</translation>
    </message>
    <message>
        <source>Print &amp;template…</source>
        <translation>Imprimer le &amp;gabarit…</translation>
    </message>
    <message>
        <source>Template &amp;options…</source>
        <translation>&amp;Options du gabarit…</translation>
    </message>
    <message>
        <source>Calibrate p&amp;rinter…</source>
        <translation>Étalonner l’imp&amp;rimante…</translation>
    </message>
    <message>
        <source>Pre&amp;ferences…</source>
        <translation>Pré&amp;férences…</translation>
    </message>
    <message>
        <source>How to &amp;measure a club</source>
        <translation>Comment &amp;mesurer une massue</translation>
    </message>
    <message>
        <source>&amp;Keyboard shortcuts</source>
        <translation>&amp;Raccourcis clavier</translation>
    </message>
    <message>
        <source>&amp;About clubdeco</source>
        <translation>À &amp;propos de clubdeco</translation>
    </message>
    <message>
        <source>Export %1</source>
        <translation>Exporter en %1</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>Fichiers %1 (*.%2)</translation>
    </message>
    <message>
        <source>Printer calibrated</source>
        <translation>Imprimante étalonnée</translation>
    </message>
    <message>
        <source>Every print to %1 now applies the correction %2.</source>
        <translation>Chaque impression sur %1 applique désormais la correction %2.</translation>
    </message>
    <message>
        <source>PDFs exported for %1 (clubdeco export --correct-for &quot;%1&quot;) now apply the correction %2.</source>
        <translation>Les PDF exportés pour %1 (clubdeco export --correct-for &quot;%1&quot;) appliquent désormais la correction %2.</translation>
    </message>
    <message>
        <source>Print the calibration page</source>
        <translation>Imprimer la page d’étalonnage</translation>
    </message>
    <message>
        <source>A correction belongs to a printer: choose a printer, not a file, for the calibration page (for a page printed elsewhere, write it with clubdeco calibrate --output FILE)</source>
        <translation>Une correction appartient à une imprimante&#xa0;: choisissez une imprimante, pas un fichier, pour la page d’étalonnage (pour une page imprimée ailleurs, écrivez-la avec clubdeco calibrate --output FICHIER)</translation>
    </message>
    <message>
        <source>Open club</source>
        <translation>Ouvrir une massue</translation>
    </message>
    <message>
        <source>Club files (*.json)</source>
        <translation>Fichiers de massue (*.json)</translation>
    </message>
    <message>
        <source>Add to club</source>
        <translation>Ajouter à une massue</translation>
    </message>
    <message>
        <source>Name of the new section in %1:</source>
        <translation>Nom de la nouvelle partie dans %1&#xa0;:</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Une partie doit avoir un nom</translation>
    </message>
    <message>
        <source>The section &apos;%1&apos; is now the last of %2</source>
        <translation>La partie «&#xa0;%1&#xa0;» est désormais la dernière de %2</translation>
    </message>
    <message>
        <source>Rece&amp;nt clubs</source>
        <translation>Massues réce&amp;ntes</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Vue</translation>
    </message>
    <message>
        <source>Zoom &amp;in</source>
        <translation>Zoom a&amp;vant</translation>
    </message>
    <message>
        <source>Zoom &amp;out</source>
        <translation>Zoom a&amp;rrière</translation>
    </message>
    <message>
        <source>Zoom to &amp;fit</source>
        <translation>&amp;Ajuster à la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Actual size (15 px/cm)</source>
        <translation>&amp;Taille réelle (15 px/cm)</translation>
    </message>
    <message>
        <source>Zoom %1 %</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>No recent clubs</source>
        <translation>Aucune massue récente</translation>
    </message>
    <message>
        <source>%1: the club file is no longer there; it was taken off the recent clubs</source>
        <translation>%1 : le fichier de la massue n’existe plus ; il a été retiré des massues récentes</translation>
    </message>
    <message>
        <source>%1 is read-only. Replace it?</source>
        <translation>%1 est en lecture seule. Le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>%1: is read-only: nothing was added</source>
        <translation>%1&#xa0;: est en lecture seule&#xa0;: rien n’a été ajouté</translation>
    </message>
    <message>
        <source>Ne&amp;w profile section…</source>
        <translation>No&amp;uvelle partie profilée…</translation>
    </message>
    <message>
        <source>New profile section</source>
        <translation>Nouvelle partie profilée</translation>
    </message>
    <message>
        <source>Decorat&amp;ion…</source>
        <translation>Décora&amp;tion…</translation>
    </message>
    <message>
        <source>&amp;3D preview</source>
        <translation>Aperçu &amp;3D</translation>
    </message>
    <message>
        <source>Decoration set: Print and the exports follow it</source>
        <translation>Décoration appliquée&#xa0;: l’impression et les exports la suivent</translation>
    </message>
    <message>
        <source>3D preview</source>
        <translation>Aperçu 3D</translation>
    </message>
    <message>
        <source>A DXF file carries no artwork: export SVG or PDF, or remove the artwork under File → Decoration…</source>
        <translation>Un fichier DXF ne porte pas de motif&#xa0;: exportez en SVG ou PDF, ou retirez le motif dans Fichier → Décoration…</translation>
    </message>
    <message>
        <source>Exporting %1…</source>
        <translation>Exportation en %1…</translation>
    </message>
    <message>
        <source>Export cancelled: nothing was written</source>
        <translation>Exportation annulée&#xa0;: rien n’a été écrit</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TPreferencesDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue&#xa0;:</translation>
    </message>
    <message>
        <source>The language changes at the next start of clubdeco.</source>
        <translation>La langue change au prochain démarrage de clubdeco.</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TProfileDialog</name>
    <message>
        <source>%1 is out of range</source>
        <translation>%1 est hors de la plage des nombres</translation>
    </message>
    <message>
        <source>body</source>
        <translation>corps</translation>
    </message>
    <message>
        <source>Profile section</source>
        <translation>Partie profilée</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Bandes</translation>
    </message>
    <message>
        <source>Gores</source>
        <translation>Fuseaux</translation>
    </message>
    <message>
        <source>Auto: gores where it is ball-like, bands elsewhere</source>
        <translation>Auto&#xa0;: fuseaux là où elle est sphérique, bandes ailleurs</translation>
    </message>
    <message>
        <source>The largest stretch the material takes, as a fraction: paper 0.005, calendered vinyl 0.01, cast vinyl 0.03</source>
        <translation>Le plus grand étirement que le matériau supporte, en fraction&#xa0;: papier 0.005, vinyle calandré 0.01, vinyle coulé 0.03</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Method:</source>
        <translation>&amp;Méthode&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Strain:</source>
        <translation>Allon&amp;gement&#xa0;:</translation>
    </message>
    <message>
        <source>Measured</source>
        <translation>Mesuré</translation>
    </message>
    <message>
        <source>Size (cm)</source>
        <translation>Taille (cm)</translation>
    </message>
    <message>
        <source>Placed by</source>
        <translation>Placée par</translation>
    </message>
    <message>
        <source>Place (cm)</source>
        <translation>Position (cm)</translation>
    </message>
    <message>
        <source>Distance: along the surface from the station before (a tape on the club). z: along the axis from the first station (calipers, a ruler)</source>
        <translation>Distance&#xa0;: le long de la surface depuis la station précédente (un mètre ruban sur la massue). z&#xa0;: le long de l’axe depuis la première station (pied à coulisse, règle)</translation>
    </message>
    <message>
        <source>&amp;Add station</source>
        <translation>&amp;Ajouter une station</translation>
    </message>
    <message>
        <source>&amp;Remove station</source>
        <translation>&amp;Supprimer la station</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diamètre</translation>
    </message>
    <message>
        <source>Circumference</source>
        <translation>Circonférence</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>The first station is where the profile starts</source>
        <translation>Le profil commence à la première station</translation>
    </message>
    <message>
        <source>A section needs a name</source>
        <translation>Une partie doit avoir un nom</translation>
    </message>
    <message>
        <source>Strain: %1</source>
        <translation>Allongement&#xa0;: %1</translation>
    </message>
    <message>
        <source>Station %1, %2: %3</source>
        <translation>Station %1, %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>diameter</source>
        <translation>diamètre</translation>
    </message>
    <message>
        <source>circumference</source>
        <translation>circonférence</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>distance</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>The stations give no profile yet</source>
        <translation>Les stations ne donnent pas encore de profil</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Copies&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Insert station</source>
        <translation>&amp;Insérer une station</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TProfileView</name>
    <message>
        <source>%1: %2 gores, %3–%4 cm along the surface, strain %5 (allowed %6)</source>
        <translation>%1&#xa0;: %2 fuseaux, %3–%4 cm le long de la surface, allongement %5 (admis %6)</translation>
    </message>
    <message>
        <source>%1: %2–%3 cm along the surface, strain %4 (allowed %5)</source>
        <translation>%1&#xa0;: %2–%3 cm le long de la surface, allongement %4 (admis %5)</translation>
    </message>
    <message>
        <source>No profile to show</source>
        <translation>Aucun profil à afficher</translation>
    </message>
    <message>
        <source>strain from 0 to %1 allowed (the mark), red beyond</source>
        <translation>allongement de 0 à %1 admis (le repère), rouge au-delà</translation>
    </message>
    <message>
        <source>The curve swings %1 mm beyond its stations: measure more stations there</source>
        <translation>La courbe dépasse ses stations de %1 mm&#xa0;: mesurez-y davantage de stations</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TSectionForm</name>
    <message>
        <source>Guides and decoration of the selected section</source>
        <translation>Repères et décoration de la partie choisie</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Stripes:</source>
        <translation>Rayures&#xa0;:</translation>
    </message>
    <message>
        <source>Bands:</source>
        <translation>Bandes&#xa0;:</translation>
    </message>
    <message>
        <source>Notches</source>
        <translation>Encoches</translation>
    </message>
    <message>
        <source>Spiral starts:</source>
        <translation>Filets de spirale&#xa0;:</translation>
    </message>
    <message>
        <source>Pitch (cm a turn)</source>
        <translation>Pas (cm par tour)</translation>
    </message>
    <message>
        <source>Angle (degrees)</source>
        <translation>Angle (degrés)</translation>
    </message>
    <message>
        <source>Spiral by:</source>
        <translation>Spirale par&#xa0;:</translation>
    </message>
    <message>
        <source>Pitch or angle:</source>
        <translation>Pas ou angle&#xa0;:</translation>
    </message>
    <message>
        <source>right</source>
        <translation>à droite</translation>
    </message>
    <message>
        <source>left</source>
        <translation>à gauche</translation>
    </message>
    <message>
        <source>Hand:</source>
        <translation>Sens&#xa0;:</translation>
    </message>
    <message>
        <source>Artwork file:</source>
        <translation>Fichier du motif&#xa0;:</translation>
    </message>
    <message>
        <source>fit</source>
        <translation>ajusté</translation>
    </message>
    <message>
        <source>conformal</source>
        <translation>conforme</translation>
    </message>
    <message>
        <source>Wrap:</source>
        <translation>Habillage&#xa0;:</translation>
    </message>
    <message>
        <source>Appl&amp;y to the section</source>
        <translation>&amp;Appliquer à la partie</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TTemplateOptionsDialog</name>
    <message>
        <source>Template options</source>
        <translation>Options du gabarit</translation>
    </message>
    <message>
        <source>One-page layout</source>
        <translation>Disposition sur une page</translation>
    </message>
    <message>
        <source>Tiles: true size over several pages</source>
        <translation>Tuiles&#xa0;: taille réelle sur plusieurs pages</translation>
    </message>
    <message>
        <source>Pieces with a glue tab, one a page</source>
        <translation>Morceaux avec languette de collage, un par page</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Disposition&#xa0;:</translation>
    </message>
    <message>
        <source>The printer&apos;s paper (A4 for a PDF)</source>
        <translation>Papier de l’imprimante (A4 pour un PDF)</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>Pap&amp;er:</source>
        <translation>&amp;Papier&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Margin:</source>
        <translation>&amp;Marge&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Overlap of tiles:</source>
        <translation>&amp;Chevauchement des tuiles&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Glue tab of pieces:</source>
        <translation>&amp;Languette de collage des morceaux&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Rulers</source>
        <translation>&amp;Règles</translation>
    </message>
    <message>
        <source>A 100 mm ruler along each side of every page of tiles and pieces</source>
        <translation>Une règle de 100 mm le long de chaque bord de chaque page de tuiles et de morceaux</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>PDF exports are drawn at the correction stored for this printer or name (File → Calibrate printer…), for printing them there</source>
        <translation>Les PDF exportés sont dessinés avec la correction enregistrée pour cette imprimante ou ce nom (Fichier → Étalonner l’imprimante…), pour les y imprimer</translation>
    </message>
    <message>
        <source>&amp;Correct PDFs for:</source>
        <translation>Corriger les PDF p&amp;our&#xa0;:</translation>
    </message>
    <message>
        <source>Off the templates</source>
        <translation>Hors des gabarits</translation>
    </message>
    <message>
        <source>Anywhere, on the templates too</source>
        <translation>Partout, aussi sur les gabarits</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Omis</translation>
    </message>
    <message>
        <source>Where rulers, the scale box and labels go on tiles, pieces and club sheets; left out, the pages&apos; own labels stay</source>
        <translation>Où vont les règles, le cadre d’échelle et les étiquettes sur les tuiles, les morceaux et les feuilles de massues ; omis, les étiquettes des pages restent</translation>
    </message>
    <message>
        <source>Mar&amp;ks:</source>
        <translation>Repère&amp;s&#xa0;:</translation>
    </message>
    <message>
        <source>Cutting mat 12 × 12 in</source>
        <translation>Tapis de coupe 12 × 12 po</translation>
    </message>
    <message>
        <source>Cutting mat 12 × 24 in</source>
        <translation>Tapis de coupe 12 × 24 po</translation>
    </message>
    <message>
        <source>C&amp;ut lines only</source>
        <translation>Lig&amp;nes de coupe seules</translation>
    </message>
    <message>
        <source>Only the cut lines, for a cutting machine or laser: no guides, fold lines, marks, rulers or labels</source>
        <translation>Seulement les lignes de coupe, pour une machine de découpe ou un laser&#xa0;: ni repères, ni lignes de pliage, ni marques, ni règles, ni étiquettes</translation>
    </message>
    <message>
        <source>M&amp;irrored (transfer film)</source>
        <translation>En miroir (film &amp;transfert)</translation>
    </message>
    <message>
        <source>Every page mirrored left to right, its text still readable</source>
        <translation>Chaque page en miroir de gauche à droite, son texte restant lisible</translation>
    </message>
    <message>
        <source>&amp;Print and cut (Silhouette)</source>
        <translation>&amp;Imprimer et découper (Silhouette)</translation>
    </message>
    <message>
        <source>PDF exports carry the cutter&apos;s registration marks, and their cut lines are saved beside them as NAME-cut.svg</source>
        <translation>Les exports PDF portent les repères d’alignement de la machine de découpe, et leurs lignes de coupe sont enregistrées à côté sous NOM-cut.svg</translation>
    </message>
    <message>
        <source>none: on the paper</source>
        <translation>aucun&#xa0;: sur le papier</translation>
    </message>
    <message>
        <source>A club&apos;s SVG and DXF drawings packed along a roll this wide (50 mm or more)</source>
        <translation>Les dessins SVG et DXF d’une massue disposés sur un rouleau de cette largeur (50 mm ou plus)</translation>
    </message>
    <message>
        <source>A roll is at least %1 mm wide; 0 packs the club on the paper.</source>
        <translation>Un rouleau a au moins %1 mm de large&#xa0;; 0 dispose la massue sur le papier.</translation>
    </message>
    <message>
        <source>Clu&amp;b drawings on a roll:</source>
        <translation>Dessins de massue sur un ro&amp;uleau&#xa0;:</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TTemplatePreview</name>
    <message>
        <source>Print template</source>
        <translation>Imprimer le gabarit</translation>
    </message>
    <message>
        <source>This page prints as shown, cut off; Template options offers tiles and pieces.</source>
        <translation>Cette page s’imprime telle qu’affichée, coupée&#xa0;; les options du gabarit proposent des tuiles et des morceaux.</translation>
    </message>
    <message>
        <source>Nothing to print: %1</source>
        <translation>Rien à imprimer&#xa0;: %1</translation>
    </message>
    <message>
        <source>1 page</source>
        <translation>1 page</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 pages</translation>
    </message>
    <message>
        <source> · drawn at the calibration of %1: %2</source>
        <translation> · dessiné avec l’étalonnage de %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWindowPrinting</name>
    <message>
        <source>Printing is not available: %1</source>
        <translation>L’impression n’est pas disponible&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWork</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling…</source>
        <translation>Annulation…</translation>
    </message>
    <message>
        <source>Packing the club&apos;s templates on sheets…</source>
        <translation>Disposition des gabarits de la massue sur les feuilles…</translation>
    </message>
</context>
<context>
    <name>clubdeco::ui::TWrapPreview</name>
    <message>
        <source>The section wrapped on the club, seam at the back at the start; drag to turn it</source>
        <translation>La section enroulée sur la massue, la jointure d’abord à l’arrière&#xa0;; faites glisser pour la tourner</translation>
    </message>
    <message>
        <source>Compute a pattern to see it wrapped on the club</source>
        <translation>Calculez un patron pour le voir enroulé sur la massue</translation>
    </message>
</context>
</TS>
